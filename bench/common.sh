# Sourced by the shell benchmarks: their arguments, the virelta under test and a private work
# folder (removed on exit) with its own HOME, so no user settings or logs are touched.
build="${1:-build}"
rounds="${2:-3}"
virelta="$(cd "$build" && pwd)/src/cli/virelta"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"
