// A clipboard owner for the window checks, a real X client as any other program that copies: it takes
// the clipboard for its text, prints "owned" once it has it, and lists the text's format to whoever
// asks. Asked for the text, it announces a transfer in parts and dies right after handing out the
// first part, as an owner killed in the middle of a transfer does.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: clipboard_owner TEXT\n");
        return 2;
    }
    const std::string text = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 2;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom incremental = XInternAtom(display, "INCR", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window)
        return 1;
    std::puts("owned");
    std::fflush(stdout);

    Window requestor = None;
    Atom property = None;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear)
            return 1;
        if (event.type == PropertyNotify && event.xproperty.window == requestor &&
            event.xproperty.atom == property && event.xproperty.state == PropertyDelete) {
            // The requestor read the announcement: the first half goes, and then the owner is gone.
            XChangeProperty(display, requestor, property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size() / 2));
            XSync(display, False);
            _exit(3);
        }
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.property = request.property;
        reply.time = request.time;
        if (request.target == targets) {
            const long offered[] = {static_cast<long>(targets), static_cast<long>(utf8)};
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
        } else if (request.target == utf8) {
            requestor = request.requestor;
            property = request.property;
            XSelectInput(display, requestor, PropertyChangeMask);
            const long size = static_cast<long>(text.size());
            XChangeProperty(display, requestor, property, incremental, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&size), 1);
        } else {
            reply.property = None;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
    }
}
