#pragma once

#include <QString>

class QWidget;

namespace loxera {

// Lets the user choose a folder, starting at start_folder. A typed name of a folder that does not
// exist yet is offered for creation and created when the user agrees. Empty when cancelled.
QString choose_folder(QWidget* parent, const QString& start_folder);

}  // namespace loxera
