# Sourced by the scripts that start the project's programs in the background.
# stop_program PID: SIGTERM, then SIGKILL if it still runs after 5 s; reaps it. Nothing for an
# empty PID or one that has ended.
stop_program() {
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
