// Measures how quickly a window's event loop answers while the program is busy: finds the
// top-level window whose title holds the given text, then sends it the window manager's ping
// (_NET_WM_PING) every interval and prints, per ping, the wall-clock time it was sent in
// nanoseconds and the time to its answer in microseconds. A toolkit answers the ping from its
// event loop, so the answer time is the time input waits there.
//
//   startup_probe <title text> <seconds> <interval ms>
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    auto *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

std::string title(xcb_connection_t *c, xcb_window_t window)
{
    auto *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256), nullptr);
    std::string result;
    if (reply && reply->format == 8)
        result.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                      std::size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return result;
}

xcb_window_t find(xcb_connection_t *c, xcb_window_t root, const std::string &text)
{
    auto *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    xcb_window_t found = XCB_WINDOW_NONE;
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
        if (title(c, children[i]).find(text) != std::string::npos)
            found = children[i];
    std::free(tree);
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_probe <title text> <seconds> <interval ms>\n");
        return 2;
    }
    const std::string text = argv[1];
    const auto duration = std::chrono::duration<double>(std::atof(argv[2]));
    const auto interval = std::chrono::milliseconds(std::atoi(argv[3]));

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The answer comes back to the root window as a structure-notify event.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(c, "_NET_WM_PING");

    const auto start = Clock::now();
    xcb_window_t window = XCB_WINDOW_NONE;
    while (!window && Clock::now() - start < duration) {
        window = find(c, root, text);
        if (!window)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!window) {
        std::fprintf(stderr, "startup_probe: no window titled '%s'\n", text.c_str());
        return 1;
    }

    const int fd = xcb_get_file_descriptor(c);
    uint32_t serial = 0;
    while (Clock::now() - start < duration) {
        ++serial;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = protocols;
        event.data.data32[0] = ping;
        event.data.data32[1] = serial; // stands for the timestamp; the answer carries it back
        event.data.data32[2] = window;
        const auto sentWall = std::chrono::system_clock::now();
        const auto sent = Clock::now();
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(c);
        bool answered = false;
        while (!answered && Clock::now() - sent < std::chrono::seconds(10)) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 50);
            while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
                if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto *m = reinterpret_cast<xcb_client_message_event_t *>(e);
                    answered = m->data.data32[0] == ping && m->data.data32[1] == serial;
                }
                std::free(e);
                if (answered)
                    break;
            }
            if (xcb_connection_has_error(c))
                return 0; // the display went away: the program's run is over
        }
        const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
        std::printf("%lld %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                               sentWall.time_since_epoch())
                                               .count()),
                    answered ? static_cast<long long>(waited.count()) : -1LL);
        std::fflush(stdout);
        std::this_thread::sleep_for(interval);
    }
    xcb_disconnect(c);
    return 0;
}
