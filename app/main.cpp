#include <cstdio>
#include <exception>

#include "platform/controls/TApplication.h"
#include "window/TForm1.h"

int main(int argc, char** argv) {
  try {
    TApplication application(argc, argv);
    application.CreateForm<TForm1>();
    return application.Run();
  } catch (const std::exception& e) {
    // Only a broken build (a layout that does not match the window) ends up here.
    std::fprintf(stderr, "zarvento: %s\n", e.what());
    return 1;
  }
}
