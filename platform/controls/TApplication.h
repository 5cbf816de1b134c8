// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <memory>
#include <string>

class TForm;

// The application object: owns Qt's application and the main form, runs the message loop and,
// while it exists, is the event boundary's exception handler (HandleException). Code that
// collects errors instead of showing them installs its own over it (ScopedExceptionHandler).
class TApplication {
 public:
  // Creates Qt's application on `argc`/`argv`, which must outlive this object; installs the
  // style, the fonts, the system colours and the exception handler; the destructor removes the
  // last two. Only one may exist at a time.
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Made from the executable's file name: the directory dropped, the name cut at its first
  // ".", every letter after the first in lower case.
  const std::string& Title() const { return m_title; }

  // Creates the main form, then fires its creation event: all before the form is first shown.
  template <class T>
  T& CreateForm() {
    auto form = std::make_unique<T>();
    T& created = *form;
    setMainForm(std::move(form));
    return created;
  }

  // Shows the main form and runs the message loop until it closes; returns the exit status.
  int Run();

  // Reports the exception being handled: its message, followed by a full stop, in a modal
  // error box with ErrorBoxCaption as caption, an error icon and an OK button.
  void HandleException(const std::exception_ptr& error);
  // The application's title, which the program never sets: the one made from the executable's
  // name, whatever the main form's caption.
  std::string ErrorBoxCaption() const;

 private:
  void setMainForm(std::unique_ptr<TForm> form);

  std::string m_title;
  std::unique_ptr<TForm> m_mainForm;
};

// The title rule on its own, for any path.
std::string TitleFromExecutable(const std::string& path);
