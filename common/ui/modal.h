#pragma once

#include <functional>

class QDialog;

// Shows a dialog modally and returns its result when it closes. Every modal window of the
// program is shown through here.
int ShowModal(QDialog& dialog);

// Tests act in the user's place: the hook receives the dialog, shown but not blocking, fills its
// controls and clicks its buttons, so the dialog's own code runs. A dialog that the hook leaves
// open is closed as cancelled. An empty hook restores the real modal loop.
using ModalHook = std::function<void(QDialog&)>;
void SetModalHook(ModalHook hook);
