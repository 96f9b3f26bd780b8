#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks it as a user's machine would see it:
# its name and fields, what it installs where, that the unpacked programs find every library
# without the build tree (ldd, no run path into it), and that they run from the unpacked root:
# `virelta --version`, and the window offscreen, which a second launch reaches over its socket.
#   check_package.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
version="$3"
work=$(mktemp -d)
window_pid=
cleanup() {
  [ -n "$window_pid" ] && kill -KILL "$window_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package: $*" >&2; exit 1; }

deb="$work/out/virelta-pro_${version}_$(dpkg --print-architecture).deb"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
[ -f "$deb" ] || { ls "$work/out"; fail "no $deb"; }

# Fields: the libraries the programs link become dependencies; the tools are recommended.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6svg6 libqcoro6core0 libsqlite3-0 libc6; do
  case ", $depends," in
    *", $needed "*|*", $needed,"*) ;;
    *) fail "Depends lacks $needed: $depends" ;;
  esac
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for tool in ffmpeg yt-dlp; do
  case ", $recommends," in *", $tool,"*) ;; *) fail "Recommends lacks $tool: $recommends" ;; esac
done

# Contents: everything under /usr, the programs, the libraries in their private folder, and what
# a desktop shows (menu entry, icon, software centre listing).
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
if grep -v '^/usr' "$work/contents" | grep -v '^/$' | grep -q .; then
  fail "files outside /usr: $(grep -v '^/usr' "$work/contents" | grep -v '^/$' | tr '\n' ' ')"
fi
for file in /usr/bin/VireltaPro /usr/bin/virelta /usr/lib/virelta-pro/libApp.so /usr/lib/virelta-pro/libVireltaCore.so \
    /usr/share/applications/virelta-pro.desktop /usr/share/icons/hicolor/scalable/apps/virelta-pro.svg \
    /usr/share/metainfo/app.virelta.VireltaPro.metainfo.xml; do
  grep -qx "$file" "$work/contents" || fail "not in the package: $file"
done

root="$work/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/virelta-pro.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/app.virelta.VireltaPro.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "appstreamcli validate failed"; }
# The package and its listing give one address, the project's site: its home page, the pictures
# it publishes from docs/screenshots (under the same names), and a mailbox on its domain.
listing="$root/usr/share/metainfo/app.virelta.VireltaPro.metainfo.xml"
homepage=$(dpkg-deb -f "$deb" Homepage)
[ -n "$homepage" ] || fail "no Homepage field"
grep -qF "<url type=\"homepage\">$homepage</url>" "$listing" || fail "the listing's home page is not the package's: $homepage"
host=$(sed -E 's|^https?://([^/]+).*|\1|' <<<"$homepage")
contact=$(sed -n 's|.*<update_contact>\(.*\)</update_contact>.*|\1|p' "$listing")
case "$contact" in *"@$host") ;; *) fail "the listing's contact is not on $host: $contact" ;; esac
case "$(dpkg-deb -f "$deb" Maintainer)" in *"<$contact>") ;; *) fail "Maintainer is not $contact: $(dpkg-deb -f "$deb" Maintainer)" ;; esac
pictures=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$listing")
[ -n "$pictures" ] || fail "the listing shows no screenshot"
for picture in $pictures; do
  case "$picture" in "$homepage/screenshots/"*) ;; *) fail "a screenshot is not on the project's site: $picture" ;; esac
  [ -f "$source_dir/docs/screenshots/${picture#"$homepage/screenshots/"}" ] ||
    fail "metainfo names a screenshot that docs/screenshots lacks: $picture"
done

# Every shipped program and library resolves all it needs, the project's libraries from the
# unpacked root, and no run path names the build tree.
for elf in "$root"/usr/bin/* "$root"/usr/lib/virelta-pro/*.so*; do
  runpath=$(readelf -d "$elf" | sed -n 's/.*(RUNPATH\|RPATH).*\[\(.*\)\]/\1/p')
  case "$runpath" in *"$build"*|*/work/*) fail "$elf: run path into the build tree: $runpath" ;; esac
  libs=$(env -u LD_LIBRARY_PATH ldd "$elf")
  if grep -q 'not found' <<<"$libs"; then fail "$elf: $(grep 'not found' <<<"$libs")"; fi
  for lib in $(sed -n 's/^[[:space:]]*\(libVireltaCore\|libApp\)\.so => \([^ ]*\) .*/\2/p' <<<"$libs"); do
    case "$(realpath "$lib")" in
      "$root/usr/lib/virelta-pro/"*) ;;
      *) fail "$elf loads a project library from elsewhere: $lib" ;;
    esac
  done
done

# Runs from the unpacked root, in a home of its own; no network beyond a closed local port.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen VIRELTA_PLUGIN_REGISTRY_URL=http://127.0.0.1:9
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset LD_LIBRARY_PATH
out=$("$root/usr/bin/virelta" --version)
case "$out" in *"$version"*) ;; *) fail "virelta --version printed: $out" ;; esac
out=$("$root/usr/bin/VireltaPro" --version)
case "$out" in *"$version"*) ;; *) fail "VireltaPro --version printed: $out" ;; esac

# The window runs until it is told to stop; once its socket is up, a second launch hands over to
# it (exit 0) instead of opening another window.
"$root/usr/bin/VireltaPro" >"$work/window.log" 2>&1 &
window_pid=$!
socket="$XDG_RUNTIME_DIR/virelta-pro-$(id -u)"
for _ in $(seq 1200); do
  [ -S "$socket" ] && break
  kill -0 "$window_pid" 2>/dev/null || { cat "$work/window.log"; fail "the window ended at start"; }
  sleep 0.1
done
[ -S "$socket" ] || { cat "$work/window.log"; fail "the window did not start listening within two minutes"; }
"$root/usr/bin/VireltaPro" || fail "a second launch did not hand over to the running window (exit $?)"
kill -0 "$window_pid" || fail "the window ended after the second launch"
kill -TERM "$window_pid"
status=0
wait "$window_pid" || status=$?
window_pid=
[ "$status" -eq 143 ] || { cat "$work/window.log"; fail "the window ended with $status on SIGTERM, not 143"; }
[ ! -e "$socket" ] || fail "the window left its socket behind"
echo "package $(basename "$deb"): fields, contents, libraries and both programs check out"
