#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/TControl.h"
#include "platform/graphics/TColor.h"

class FormWidget;

// A top-level window built from a stored layout. A subclass binds its control fields and its
// handlers by name, then loads the layout; the form owns every control it creates. The window's
// forms have these bindings generated from their layout files (tools/layoutgen).
class TForm : public TControl {
 public:
  explicit TForm(std::string className);
  ~TForm() override;
  std::string ClassName() const override { return m_className; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::string GetText() const override { return Caption(); }

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientSize(int width, int height);
  TColor Color() const { return m_color; }
  void SetColor(TColor color);
  void SetFont(const std::string& name, int height);

  TNotifyEvent OnCreate;
  TNotifyEvent OnResize;

  // Runs OnCreate at the event boundary; the application calls it once the form is built.
  void DoCreate();
  void Show();

  // Runs `handler` when the keys (e.g. "Alt+G") are pressed anywhere in the form.
  void AddShortcut(const std::string& keys, TNotifyEvent handler);

  // Has a screen reader say `text` once, whatever control has the focus; nothing is shown.
  void Announce(const std::string& text);
  // The text of the last announcement; empty before the first.
  std::string LastAnnouncement() const;

  const std::vector<std::unique_ptr<TControl>>& Components() const { return m_components; }
  // The keyboard order: every control that takes focus, in the order Tab visits them.
  std::vector<TControl*> TabOrderList() const;

  bool SetProperty(const std::string& name, const LayoutValue& value) override;
  bool SetEvent(const std::string& name, TNotifyEvent handler) override;

 protected:
  // Declares a control field: loading the layout sets it to the control of that name, which
  // must exist and be of class T.
  template <class T>
  void BindControl(const std::string& name, T*& field) {
    m_fields[name] = [&field](TControl* control) {
      field = dynamic_cast<T*>(control);
      return field != nullptr;
    };
  }
  void BindHandler(const std::string& name, TNotifyEvent handler);

  // Builds the form from a layout description: the root object's class must be this form's,
  // every object needs a bound field of its class, every event a bound handler. Events are
  // connected only after every property is set, so loading the stored texts runs no handler.
  // Throws EReadError on any mismatch.
  void LoadLayout(std::string_view text);

 private:
  TForm(std::string className, std::unique_ptr<FormWidget> widget);
  void applyTabOrder();
  void resized();

  std::string m_className;
  std::unique_ptr<FormWidget> m_qtForm;
  // Hidden notifications inside a hidden status bar, made on first use and taken in turn, so
  // that a screen reader still reading one finds its own text, not the next announcement's.
  std::array<NativeWidget*, 4> m_qtAnnouncements{};
  std::size_t m_lastAnnouncement = 0;
  TColor m_color = clBtnFace;
  std::vector<std::unique_ptr<TControl>> m_components;
  std::map<std::string, std::function<bool(TControl*)>, std::less<>> m_fields;
  std::map<std::string, TNotifyEvent, std::less<>> m_handlers;
};
