#include "common/ui/modal.h"

#include "common/ui/mouse_pointer.h"

#include <QDialog>

namespace {
ModalHook& Hook() {
    static ModalHook hook;
    return hook;
}
} // namespace

void SetModalHook(ModalHook hook) {
    Hook() = std::move(hook);
}

int ShowModal(QDialog& dialog) {
    if (!Hook()) {
        const NormalPointerWhileAsking normalPointer;
        return dialog.exec();
    }
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // Copied: the hook may show nested dialogs, which run the hook again.
    const ModalHook hook = Hook();
    hook(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}
