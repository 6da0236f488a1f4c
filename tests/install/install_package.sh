#!/usr/bin/env bash
# What `cmake --install` and `cpack -G DEB` make of a build:
#  1. the install tree (in a scratch DESTDIR) holds exactly the programs, the three manual
#     pages, the README, FILES.md and the sample shop, the sample as in the repository;
#     the pages are compressed by gzip -9n (no file name or time in them);
#  2. every page renders with `man --warnings` without a warning, in a UTF-8 and in the C
#     locale; it shows every heading of its source, keeps every example line of its
#     source as it stands (so commands and file lines can be copied), and leaves no
#     markup behind;
#  3. the package holds the same tree, has the project's version, and its Depends, found
#     by dpkg-shlibdeps, name the C library and ncurses.
# Usage: bash install_package.sh <build-dir>
set -euo pipefail

build_dir="$(cd "${1:?usage: install_package.sh <build-dir>}" && pwd)"
root="$(cd "$(dirname "$0")/../.." && pwd)"
fail() {
  echo "install_package: $*" >&2
  exit 1
}
for tool in man dpkg-deb dpkg-shlibdeps file cpack; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash scripts/setup.sh installs it)"
done

# man's seccomp sandbox is refused in some containers; the pages here are our own.
export MAN_DISABLE_SECCOMP=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

expected_tree() {
  cat <<'TREE'
./usr/bin/virmo
./usr/bin/virmoo
./usr/share/doc/virmo/FILES.md
./usr/share/doc/virmo/README.md
./usr/share/doc/virmo/sample/PRICELST.EVC
./usr/share/doc/virmo/sample/SHOPDATA.EVC
./usr/share/man/man1/virmo.1.gz
./usr/share/man/man1/virmoo.1.gz
./usr/share/man/man5/virmo-files.5.gz
TREE
}

# 1. The install tree.
DESTDIR="$work/root" cmake --install "$build_dir" --prefix /usr >"$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
tree="$work/root"
(cd "$tree" && find . ! -type d | sort) >"$work/tree"
diff -u <(expected_tree) "$work/tree" >&2 || fail "the install tree is not as expected (diff above)"
for program in virmo virmoo; do
  [ -x "$tree/usr/bin/$program" ] || fail "bin/$program is not executable"
done
for file in SHOPDATA.EVC PRICELST.EVC; do
  cmp -s "$root/sample/$file" "$tree/usr/share/doc/virmo/sample/$file" || fail "the installed sample $file differs"
done

# 2. The pages. $1: installed page, $2: its Markdown source.
check_page() {
  local page="$1" source="$2" name out err
  name="$(basename "$page")"
  out="$work/$name.txt"
  err="$work/$name.err"
  # On an ASCII terminal too: man picks the output device by the locale.
  LC_ALL=C MANWIDTH=80 man --warnings -l "$page" >/dev/null 2>"$err" || fail "$name: man failed: $(cat "$err")"
  [ ! -s "$err" ] || fail "$name: warnings in the C locale: $(cat "$err")"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$out" 2>"$err" || fail "$name: man failed: $(cat "$err")"
  [ ! -s "$err" ] || fail "$name: warnings: $(cat "$err")"
  grep -q '^NAME' "$out" || fail "$name: no NAME section"
  local heading
  while IFS= read -r heading; do
    case "$heading" in
      "## "*) heading="$(printf '%s' "${heading#\#\# }" | tr '[:lower:]' '[:upper:]')" ;;
      *) heading="${heading#\#\#\# }" ;;
    esac
    grep -qF -- "$heading" "$out" || fail "$name: the heading \"$heading\" is missing"
  done < <(grep -E '^###? ' "$source")
  # Example lines: four blanks deep outside lists, between blank lines.
  local line
  while IFS= read -r line; do
    grep -qF -- "$line" "$out" || fail "$name: the example line \"$line\" is not shown as it stands"
  done < <(awk '/^$/ { blank = 1; next } /^    [^ -]/ && (blank || code) { code = 1; sub(/^    /, ""); print; next }
                { code = 0; blank = 0 }' "$source")
  if grep -nE '\*\*[^* ]|\|---|\\f[BIR]|\\\[u|^T[{}]|^\.[A-Z]' "$out" >"$work/left"; then
    fail "$name: markup left in the page: $(head -3 "$work/left")"
  fi
}
man_dir="$tree/usr/share/man"
for page in "$man_dir"/man1/*.gz "$man_dir"/man5/*.gz; do
  # The header: the magic, deflate, no flags (so no name), a time of zero.
  [ "$(od -An -tx1 -N8 "$page")" = " 1f 8b 08 00 00 00 00 00" ] ||
    fail "$(basename "$page") is not compressed by gzip -9n: $(od -An -tx1 -N8 "$page")"
done
check_page "$man_dir/man1/virmo.1.gz" "$root/man/virmo.1.md"
check_page "$man_dir/man1/virmoo.1.gz" "$root/man/virmoo.1.md"
check_page "$man_dir/man5/virmo-files.5.gz" "$root/docs/FILES.md"
# The counter's keys and the settings come from the README, the page takes them in
# (rendered without line breaks, so that a sentence stands on one line).
LC_ALL=C.UTF-8 MANWIDTH=2000 man -l "$man_dir/man1/virmo.1.gz" >"$work/virmo.1.wide" 2>/dev/null
grep -qF "VIRMO_LOOPS_PER_MS" "$work/virmo.1.wide" || fail "virmo.1 lacks the README's environment settings"
grep -qF "RETURN, PETTY and NEW have no exit" "$work/virmo.1.wide" || fail "virmo.1 lacks the README's counter keys"

# 3. The package.
(cd "$build_dir" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/package/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: $(ls "$work/package")"
deb="${debs[0]}"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
[ "$(dpkg-deb -f "$deb" Package)" = virmo ] || fail "the package is called $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), project $version"
depends="$(dpkg-deb -f "$deb" Depends)"
grep -qE '(^|, )libc6( |,|$)' <<<"$depends" || fail "Depends lacks libc6: $depends"
grep -qE '(^|, )(libncursesw6|libtinfo6)( |,|$)' <<<"$depends" || fail "Depends lacks ncurses: $depends"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/package-tree"
diff -u <(expected_tree) "$work/package-tree" >&2 || fail "the package's files are not the install tree (diff above)"
echo "install_package: the install tree, the pages and the package $(basename "$deb") (Depends: $depends) are as expected"
