#pragma once
// One application object for all tests of an executable: text needs the font
// database and windows need the application. Deleted before the toolkit's own
// statics go.
#include <gtest/gtest.h>

namespace wb_test {

template <class App>
class QtUmgebung : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char arg0[] = "wellenbild-test";
    static char* argv[] = {arg0, nullptr};
    app_ = new App(argc, argv);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  App* app_ = nullptr;
};

}  // namespace wb_test
