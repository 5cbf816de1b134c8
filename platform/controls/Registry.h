// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unordered_map>

// Numbers objects for a toolkit that names them by number (the page reports its events with
// the number of an element, a timer or a view): each object gets the next number when added,
// and is found by it until removed.
template <class T>
class Registry {
 public:
  int Add(T* object) {
    const int id = m_next++;
    m_objects.emplace(id, object);
    return id;
  }
  void Remove(int id) { m_objects.erase(id); }
  T* Find(int id) const {
    const auto found = m_objects.find(id);
    return found == m_objects.end() ? nullptr : found->second;
  }

 private:
  std::unordered_map<int, T*> m_objects;
  int m_next = 1;
};
