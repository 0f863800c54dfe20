# Sourced by the tests that run the real program in an X server of their own:
# start_xvfb WORKDIR starts a private Xvfb (a 1024 x 768 screen, or XVFB_SCREEN as
# WIDTHxHEIGHTxDEPTH; a white screen behind the windows with XVFB_WHITE set) and exports
# DISPLAY; stop_xvfb ends it;
# own_runtime_folder WORKDIR gives the game's one-copy-per-folder socket a runtime folder
# there, gone with it; wait_for_table LOG prints the game's window once it shows;
# start_accessibility_bus WORKDIR starts a session bus of our own and the accessibility bus on
# it, as a desktop has them, and stop_accessibility_bus ends both.
#
# The display number is drawn at random well above the ones Xvfb -displayfd hands out: X
# servers of other sandboxes that share /tmp cannot see our server's process and take its
# lock for stale, so a low number can be taken over under our feet.

xvfb_pid=
atspi_pid=

start_xvfb() {
    local work=$1 display
    for _ in $(seq 20); do
        display=":$((200 + RANDOM % 700))"
        # -noreset: an X server resets when its last client leaves, and refuses connections
        # meanwhile; the readiness probe below is such a client, and the program would come next.
        Xvfb "$display" -screen 0 "${XVFB_SCREEN:-1024x768x24}" ${XVFB_WHITE:+-wr} -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            if DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null; then
                export DISPLAY=$display
                unset QT_QPA_PLATFORM
                return 0
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        stop_xvfb
    done
    echo "Xvfb did not start"
    cat "$work/xvfb.log"
    return 1
}

# Waits for the server to go: one still shutting down would unlink the socket of the next
# server that took the same display number.
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=
}

start_accessibility_bus() {
    eval "$(dbus-launch --sh-syntax)"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1/atspi.log" 2>&1 &
    atspi_pid=$!
}

stop_accessibility_bus() {
    [ -n "$atspi_pid" ] && kill "$atspi_pid" 2>/dev/null || true
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    atspi_pid=
}

own_runtime_folder() {
    export XDG_RUNTIME_DIR=$1/run
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# The id of the visible window titled Tronvale, waited for up to ten seconds; on failure the
# game's LOG is shown and the test ends.
wait_for_table() {
    local log=$1 window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Tronvale$' 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    echo "no window titled Tronvale appeared" >&2
    cat "$log" >&2
    exit 1
}
