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

TPopupMenu::TPopupMenu(TControl& owner) : TControl(&owner, new QMenu), m_owner(owner) {
  qtMenu(*this)->setFont(owner.Widget()->font());
}

// The menu, a window of its own with no parent, goes with this object, and its actions with it,
// so that no shortcut of the window outlives the handlers.
TPopupMenu::~TPopupMenu() {
  delete qtMenu(*this);
}

// A QAction in the menu, its shortcut also the window's; choosing it (in the menu or by the
// shortcut) clicks the item, whose model sets the check marks again after Qt toggled them.
QAction* TPopupMenu::addCommand(std::size_t index, const std::string& caption,
                                std::string& shortCut) {
  // Captions are plain text: an "&" is shown, not taken as a mnemonic.
  auto* action =
      new QAction(toQt(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), qtMenu(*this));
  if (!shortCut.empty()) {
    action->setShortcut(QKeySequence(toQt(shortCut), QKeySequence::PortableText));
    shortCut = fromQt(action->shortcut().toString(QKeySequence::PortableText));
  }
  qtMenu(*this)->addAction(action);
  m_owner.Widget()->window()->addAction(action);
  QObject::connect(action, &QAction::triggered, qtMenu(*this),
                   [this, index] { m_items[index]->Click(); });
  return action;
}

void TPopupMenu::showKind(const TMenuItem& item, Kind kind) {
  item.m_command->setCheckable(true);
  if (kind != Kind::kRadio) return;
  // A radio item is drawn as one where its action belongs to an exclusive group: the menu
  // holds its groups, each named by its number.
  const QString name = QStringLiteral("group %1").arg(item.m_group);
  auto* actionGroup = qtMenu(*this)->findChild<QActionGroup*>(name, Qt::FindDirectChildrenOnly);
  if (actionGroup == nullptr) {
    actionGroup = new QActionGroup(qtMenu(*this));
    actionGroup->setObjectName(name);
  }
  actionGroup->addAction(item.m_command);
}

void TPopupMenu::showChecked(const TMenuItem& item) {
  item.m_command->setChecked(item.Checked());
}

void TPopupMenu::AddSeparator() {
  qtMenu(*this)->addSeparator();
}

void TPopupMenu::Popup(int x, int y) {
  qtMenu(*this)->popup(QPoint(x, y));
}
