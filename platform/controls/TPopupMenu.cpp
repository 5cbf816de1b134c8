#include "platform/controls/TPopupMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>

#include "platform/controls/QtConvert.h"

std::string TMenuItem::Caption() const {
  return fromQt(m_qtAction->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
}
std::string TMenuItem::ShortCut() const {
  return fromQt(m_qtAction->shortcut().toString(QKeySequence::PortableText));
}
bool TMenuItem::Checked() const {
  return m_qtAction->isChecked();
}
void TMenuItem::SetChecked(bool checked) {
  m_qtAction->setChecked(checked);
}
void TMenuItem::Click() {
  m_qtAction->trigger();
}

TPopupMenu::TPopupMenu(TControl& owner)
    : TControl(&owner, new QMenu), m_owner(owner), m_qtMenu(static_cast<QMenu*>(Widget())) {
  m_qtMenu->setFont(owner.Widget()->font());
}

// The menu goes with this object, and its actions with it, so that no shortcut of the window
// outlives the handlers.
TPopupMenu::~TPopupMenu() = default;

TMenuItem& TPopupMenu::add(const std::string& caption, const std::string& shortCut,
                           TNotifyEvent onClick) {
  // Captions are plain text: an "&" is shown, not taken as a mnemonic.
  auto* action =
      new QAction(toQt(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), m_qtMenu.get());
  if (!shortCut.empty())
    action->setShortcut(QKeySequence(toQt(shortCut), QKeySequence::PortableText));
  m_qtMenu->addAction(action);
  m_owner.Widget()->window()->addAction(action);
  m_items.push_back(std::make_unique<TMenuItem>(action));
  TMenuItem& item = *m_items.back();
  item.OnClick = std::move(onClick);
  QObject::connect(action, &QAction::triggered, m_qtMenu.get(),
                   [this, &item] { fire(item.OnClick); });
  return item;
}

TMenuItem& TPopupMenu::Add(const std::string& caption, const std::string& shortCut,
                           TNotifyEvent onClick) {
  return add(caption, shortCut, std::move(onClick));
}

TMenuItem& TPopupMenu::AddCheck(const std::string& caption, const std::string& shortCut,
                                TNotifyEvent onClick) {
  TMenuItem& item = add(caption, shortCut, std::move(onClick));
  m_qtMenu->actions().back()->setCheckable(true);
  return item;
}

TMenuItem& TPopupMenu::AddRadio(int group, const std::string& caption, const std::string& shortCut,
                                TNotifyEvent onClick) {
  TMenuItem& item = AddCheck(caption, shortCut, std::move(onClick));
  QActionGroup* actionGroup = nullptr;
  for (const auto& [number, existing] : m_groups)
    if (number == group) actionGroup = existing;
  if (actionGroup == nullptr) {
    actionGroup = new QActionGroup(m_qtMenu.get());
    m_groups.emplace_back(group, actionGroup);
  }
  actionGroup->addAction(m_qtMenu->actions().back());
  return item;
}

void TPopupMenu::AddSeparator() {
  m_qtMenu->addSeparator();
}

TMenuItem* TPopupMenu::Find(const std::string& caption) const {
  for (const auto& item : m_items)
    if (item->Caption() == caption) return item.get();
  return nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  m_qtMenu->popup(QPoint(x, y));
}
