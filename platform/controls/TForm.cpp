// SPDX-License-Identifier: GPL-3.0-or-later
// The form on every backend: its events, and its keyboard order (each parent's children by
// their TabOrder, a parent before what it holds).
#include "platform/controls/TForm.h"

#include <algorithm>
#include <functional>

std::vector<TControl*> TForm::TabOrderList() const {
  std::vector<TControl*> order;
  std::function<void(const TControl*)> visit = [&](const TControl* parent) {
    std::vector<TControl*> children;
    for (const auto& component : m_components)
      if (component->Parent() == parent && component->TabOrder() >= 0)
        children.push_back(component.get());
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
      return a->TabOrder() < b->TabOrder();
    });
    for (TControl* child : children) {
      if (child->TabStop()) order.push_back(child);
      visit(child);
    }
  };
  visit(this);
  return order;
}

void TForm::DoCreate() {
  fire(OnCreate);
}

void TForm::resized() {
  fire(OnResize);
}
