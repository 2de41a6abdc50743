#pragma once
// Every dialog class of the program, each made as its opener makes it (a list editor on its
// first record, a sub-dialog over the dialog that opens it), for the tests that go through
// all of them.
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace DialogFactories {

struct Entry {
  std::string what;          // which dialog, for the test's messages
  QString name;              // its objectName
  std::function<QDialog*(QWidget* parent)> make;
};

// One entry per dialog class and per kind a class is made for.
const std::vector<Entry>& Every();

}  // namespace DialogFactories
