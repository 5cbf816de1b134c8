// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TPopupMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>

#include "platform/controls/qt/QtConvert.h"

namespace {

QMenu* qtMenu(const TPopupMenu& menu) {
  return static_cast<QMenu*>(menu.Widget());
}

}  // namespace

std::string TMenuItem::Caption() const {
  return fromQt(m_command->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
}
std::string TMenuItem::ShortCut() const {
  return fromQt(m_command->shortcut().toString(QKeySequence::PortableText));
}
bool TMenuItem::Checked() const {
  return m_command->isChecked();
}
void TMenuItem::SetChecked(bool checked) {
  m_command->setChecked(checked);
}
void TMenuItem::Click() {
  m_command->trigger();
}

TPopupMenu::TPopupMenu(TControl& owner)
    : TControl(&owner, new QMenu), m_owner(owner), m_ownWidget(Widget()) {
  qtMenu(*this)->setFont(owner.Widget()->font());
}

// The menu goes with this object, and its actions with it, so that no shortcut of the window
// outlives the handlers.
TPopupMenu::~TPopupMenu() = default;

TMenuItem& TPopupMenu::Add(const std::string& caption, const std::string& shortCut,
                           TNotifyEvent onClick) {
  // Captions are plain text: an "&" is shown, not taken as a mnemonic.
  auto* action =
      new QAction(toQt(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), qtMenu(*this));
  if (!shortCut.empty())
    action->setShortcut(QKeySequence(toQt(shortCut), QKeySequence::PortableText));
  qtMenu(*this)->addAction(action);
  m_owner.Widget()->window()->addAction(action);
  m_items.push_back(std::make_unique<TMenuItem>(action));
  TMenuItem& item = *m_items.back();
  item.OnClick = std::move(onClick);
  QObject::connect(action, &QAction::triggered, qtMenu(*this),
                   [this, &item] { fire(item.OnClick); });
  return item;
}

TMenuItem& TPopupMenu::AddCheck(const std::string& caption, const std::string& shortCut,
                                TNotifyEvent onClick) {
  TMenuItem& item = Add(caption, shortCut, std::move(onClick));
  qtMenu(*this)->actions().back()->setCheckable(true);
  return item;
}

TMenuItem& TPopupMenu::AddRadio(int group, const std::string& caption, const std::string& shortCut,
                                TNotifyEvent onClick) {
  TMenuItem& item = AddCheck(caption, shortCut, std::move(onClick));
  // The menu holds its groups, each named by its number.
  const QString name = QStringLiteral("group %1").arg(group);
  auto* actionGroup = qtMenu(*this)->findChild<QActionGroup*>(name, Qt::FindDirectChildrenOnly);
  if (actionGroup == nullptr) {
    actionGroup = new QActionGroup(qtMenu(*this));
    actionGroup->setObjectName(name);
  }
  actionGroup->addAction(qtMenu(*this)->actions().back());
  return item;
}

void TPopupMenu::AddSeparator() {
  qtMenu(*this)->addSeparator();
}

TMenuItem* TPopupMenu::Find(const std::string& caption) const {
  for (const auto& item : m_items)
    if (item->Caption() == caption) return item.get();
  return nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  qtMenu(*this)->popup(QPoint(x, y));
}
