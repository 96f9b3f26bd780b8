#!/bin/sh
# Installs the build into a fresh prefix and checks what a desktop needs from it: the programs run
# from there (their libraries are found beside them), and the menu entry names a program and an
# icon that were installed.
#   check_install.sh BUILD_DIR
set -eu
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

entry="$prefix/share/applications/virelta-pro.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/virelta-pro.svg"
listing="$prefix/share/metainfo/app.virelta.VireltaPro.metainfo.xml"
for f in "$entry" "$icon" "$listing" "$prefix/bin/VireltaPro" "$prefix/bin/virelta"; do
  [ -e "$f" ] || { echo "not installed: $f"; exit 1; }
done

# The probe worker goes beside the programs that look for it there (when this build made one).
if [ -x "$build/src/probe/virelta-probe" ] && [ ! -x "$prefix/bin/virelta-probe" ]; then
  echo "not installed beside virelta: virelta-probe"; exit 1
fi

field() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
[ "$(field Type)" = Application ] || { echo "desktop entry: Type is not Application"; exit 1; }
[ "$(field Icon)" = virelta-pro ] || { echo "desktop entry: Icon does not name the installed icon"; exit 1; }
program=$(field Exec | cut -d' ' -f1)
[ -x "$prefix/bin/$program" ] || { echo "desktop entry: Exec names $program, which is not installed"; exit 1; }
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$entry"
fi

# Run from the prefix with the build tree out of reach: a missing run path shows up here.
out=$(env -u LD_LIBRARY_PATH "$prefix/bin/virelta" --version)
case "$out" in
  *[0-9].[0-9]*) ;;
  *) echo "installed virelta --version printed: $out"; exit 1 ;;
esac
libs=$(ldd "$prefix/bin/VireltaPro")
case "$libs" in
  *"$prefix"*libApp*|*libApp.so*"$prefix"*) ;;
  *) echo "installed VireltaPro does not load libApp from the prefix:"; echo "$libs"; exit 1 ;;
esac
echo "installed into $prefix: programs, libraries, desktop entry and icon"
