#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

// Starts a program and prints the wall time, in microseconds, from the start to the moment
// the X server maps its first top-level window; then ends the program. This is how long a
// player waits for a window after the click, so bench/run.sh sets the game through its
// launcher beside an empty Qt window with it, in an X server of its own where nothing else
// maps windows.
// Usage: map_timer PROGRAM [ARGS...]   (DISPLAY names the server; exit 1 if no window came)
int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_timer PROGRAM [ARGS...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_timer: cannot open the display\n");
        return 1;
    }
    // Told of every window mapped on the root, which is where a top-level window goes when
    // no window manager runs.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&quiet, ConnectionNumber(display));
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[1], &quiet, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "map_timer: cannot start %s\n", argv[1]);
        return 1;
    }

    bool mapped = false;
    timespec end{};
    for (int waited = 0; !mapped && waited < 300; ) { // 30 s at most
        while (!mapped && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                clock_gettime(CLOCK_MONOTONIC, &end);
                mapped = true;
            }
        }
        if (mapped)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "map_timer: %s ended before it showed a window\n", argv[1]);
            return 1;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (poll(&connection, 1, 100) == 0)
            ++waited;
    }
    kill(child, SIGTERM);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    XCloseDisplay(display);
    if (!mapped) {
        std::fprintf(stderr, "map_timer: no window from %s\n", argv[1]);
        return 1;
    }
    const long long us = (end.tv_sec - start.tv_sec) * 1000000LL + (end.tv_nsec - start.tv_nsec) / 1000;
    std::printf("%lld\n", us);
    return 0;
}
