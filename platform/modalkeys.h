// ModalRunKeys: the keys that close a modal window stay with it.
//
// A modal box closes on a key's press (Enter on its default button, Esc),
// and the key's release comes after it: the window system gives the release
// to the window that has the focus then, the one the box was opened from. A
// control there would act on a release whose press it never saw (Enter
// released on the selection dialog's file list reads the file again, and the
// file's message would come back at once however often it is dismissed).
//
// A ModalRunKeys lives as long as one modal run. It notes the keys pressed
// during the run; the keys still down when the run ends reach no window
// until they are released, their repeats included. A new press of such a
// key is the user's again and goes where it belongs.
//
//   { platform::ModalRunKeys keys; box.exec(); }
#pragma once

#include <QPointer>

namespace platform {

class ModalRunKeys {
public:
    ModalRunKeys();
    ~ModalRunKeys();
    ModalRunKeys(const ModalRunKeys&) = delete;
    ModalRunKeys& operator=(const ModalRunKeys&) = delete;

    class Watch;

private:
    QPointer<Watch> watch_;
};

}  // namespace platform
