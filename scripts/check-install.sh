#!/usr/bin/env bash
# Checks what the build installs and packs, without a desktop.
#
#   check-install.sh install <build dir> <application id> <version> <module dir>
#       installs into a temporary DESTDIR with prefix /usr, checks the tree,
#       validates the desktop entry, the AppStream metadata and the MIME type,
#       and starts the installed trainer offscreen as the menu entry and a
#       file manager would, and with the journal kept.
#   check-install.sh deb <build dir> <application id> <version> <module dir> [--lintian]
#       packs the .deb with CPack and checks its control fields and contents;
#       with --lintian, also runs lintian on it.
# The id, the version and the modules' folder (from the prefix) come from the
# build (packaging/CMakeLists.txt).
set -euo pipefail

mode=${1:?mode: install or deb}
build=$(cd "${2:?build directory}" && pwd)
app_id=${3:?application id}
version=${4:?version}
module_dir=${5:?module dir}
with_lintian=false
[[ ${6:-} == --lintian ]] && with_lintian=true
source_dir=$(cd "$(dirname "$0")/.." && pwd)

demo=/usr/share/taigus/demo
screenshots=/usr/share/taigus/screenshots
mime_type=application/x-taigus-bank

work=$(mktemp -d)
trainer_pid=
cleanup() {
    if [[ -n $trainer_pid ]]; then kill -KILL "$trainer_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Files every install carries, relative to the root.
expected_files() {
    echo usr/bin/taigus
    echo usr/bin/taigus-check
    echo usr/bin/taigus-class
    echo usr/bin/taigus-convert
    echo usr/share/applications/$app_id.desktop
    echo usr/share/metainfo/$app_id.metainfo.xml
    echo usr/share/mime/packages/$app_id.xml
    echo usr/share/man/man1/taigus.1.gz
    echo usr/share/man/man1/taigus-check.1.gz
    echo usr/share/man/man1/taigus-class.1.gz
    echo usr/share/man/man1/taigus-convert.1.gz
    echo ${screenshots#/}/start.png
    echo ${screenshots#/}/question.png
    echo ${screenshots#/}/report.png
    echo usr/share/doc/taigus/changelog.gz
    echo usr/share/icons/hicolor/48x48/apps/$app_id.png
    echo usr/share/icons/hicolor/scalable/apps/$app_id.svg
    echo ${demo#/}/questions.tgq
    echo ${demo#/}/Theory/index.html
    echo ${demo#/}/pictures/and-gate.svg
    echo usr/share/doc/taigus/copyright
    echo usr/$module_dir/libtaigus-journal.so
    echo usr/$module_dir/libtaigus-printing.so
}

desktop_key() { # file, key: the value of an untranslated key
    sed -n "s/^$2=//p" "$1"
}

# The entry must start the installed trainer in the installed demo folder.
check_desktop_entry() { # root
    local entry=$1/usr/share/applications/$app_id.desktop
    local exec path icon
    exec=$(desktop_key "$entry" Exec)
    path=$(desktop_key "$entry" Path)
    icon=$(desktop_key "$entry" Icon)
    [[ $exec == '/usr/bin/taigus %f' ]] && pass "Exec=$exec" || fail "Exec='$exec', expected '/usr/bin/taigus %f'"
    [[ $(desktop_key "$entry" MimeType) == "$mime_type;" ]] && pass "MimeType=$mime_type;" \
        || fail "MimeType is not $mime_type;"
    [[ $path == "$demo" ]] && pass "Path=$path" || fail "Path='$path', expected $demo"
    [[ $icon == "$app_id" ]] && pass "Icon=$icon" || fail "Icon='$icon', expected $app_id"
    [[ -x $1${exec% *} ]] || fail "Exec target ${exec% *} is not an installed program"
    [[ -f $1$path/questions.tgq && -d $1$path/Theory ]] || fail "Path $path holds no questions.tgq and Theory"
}

check_install() {
    local root=$work/root
    echo "== cmake --install $build --prefix /usr, DESTDIR=$root"
    if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
        cat "$work/install.log" >&2
        fail "cmake --install failed"
        return
    fi

    echo "== install tree"
    local file
    while read -r file; do
        [[ -f $root/$file ]] && pass "$file" || fail "missing $file"
    done < <(expected_files)

    for file in taigus taigus-check taigus-class taigus-convert; do
        [[ -x $root/usr/bin/$file ]] || fail "usr/bin/$file is not executable"
        grep -q '^ELF .* executable' <<<"$(file -b "$root/usr/bin/$file")" || fail "usr/bin/$file is not an ELF program"
    done
    grep -q '^PNG image data, 48 x 48,' <<<"$(file -b "$root/usr/share/icons/hicolor/48x48/apps/$app_id.png")" \
        || fail "the 48x48 icon is not a 48x48 PNG"
    grep -q '^SVG' <<<"$(file -b "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg")" \
        || fail "the scalable icon is not SVG"
    # The bank is read in its own encoding, so it must arrive byte for byte.
    cmp -s "$source_dir/demo/questions.tgq" "$root$demo/questions.tgq" && pass "demo bank is identical to the source" \
        || fail "installed demo bank differs from demo/questions.tgq"
    diff -r "$source_dir/demo/Theory" "$root$demo/Theory" >/dev/null && pass "Theory is identical to the source" \
        || fail "installed Theory differs from demo/Theory"
    diff -r "$source_dir/demo/pictures" "$root$demo/pictures" >/dev/null && pass "pictures are identical to the source" \
        || fail "installed pictures differ from demo/pictures"
    check_desktop_entry "$root"

    echo "== desktop-file-validate"
    local output
    if output=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1) && [[ -z $output ]]; then
        pass "desktop-file-validate: no findings"
    else
        echo "$output" >&2
        fail "desktop-file-validate reported problems"
    fi

    echo "== appstreamcli validate --no-net"
    if appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"; then
        pass "metainfo is valid"
    else
        fail "appstreamcli validate failed"
    fi
    # The tree check also matches the launchable to the installed entry.
    if appstreamcli validate-tree --no-net "$root"; then
        pass "install tree is valid"
    else
        fail "appstreamcli validate-tree failed"
    fi
    local metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
    for file in "<binary>taigus</binary>" "<binary>taigus-check</binary>" "<binary>taigus-class</binary>" "<binary>taigus-convert</binary>" "<mediatype>$mime_type</mediatype>"; do
        grep -qF "$file" "$metainfo" && pass "metainfo provides $file" || fail "metainfo does not provide $file"
    done
    # Each picture the metadata shows is one the package installs.
    local shot shots=0
    while read -r shot; do
        shots=$((shots + 1))
        grep -q '^PNG image data' <<<"$(file -b "$root$screenshots/${shot##*/}")" \
            && pass "screenshot ${shot##*/} is installed" || fail "screenshot $shot is not an installed PNG"
    done < <(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")
    ((shots == 3)) || fail "metainfo shows $shots screenshots, expected 3"

    check_mime_type "$root"

    echo "== installed taigus-check on the installed demo bank"
    local status=0
    (cd "$root$demo" && "$root/usr/bin/taigus-check" questions.tgq) >"$work/check.out" 2>"$work/check.err" || status=$?
    cat "$work/check.out" "$work/check.err"
    # Exit status 0 still allows warnings, which it lists on stdout.
    if ((status == 0)) && [[ ! -s $work/check.err ]] && ! grep -q 'предупреждение' "$work/check.out"; then
        pass "demo bank checks clean"
    else
        fail "taigus-check exited with $status or reported warnings on the demo bank"
    fi

    echo "== installed taigus-class"
    local said
    said=$("$root/usr/bin/taigus-class" --version 2>&1) && [[ $said == "taigus-class $version" ]] \
        && pass "taigus-class --version: $said" || fail "taigus-class --version said '$said'"

    echo "== installed taigus-convert: the installed demo bank out to Moodle XML and back"
    status=0
    mkdir -p "$work/convert"
    "$root/usr/bin/taigus-convert" "$root$demo/questions.tgq" "$work/convert/demo.xml" 2>"$work/convert.err" \
        && "$root/usr/bin/taigus-convert" "$work/convert/demo.xml" "$work/convert/questions.tgq" 2>>"$work/convert.err" \
        && (cd "$work/convert" && "$root/usr/bin/taigus-check" questions.tgq) >"$work/convert.out" 2>&1 || status=$?
    cat "$work/convert.err"
    # The converter's warnings name the demo's questions without a right answer, which Moodle
    # refuses; the bank read back must still be the demo bank, sound and whole.
    if ((status == 0)) && ! grep -q 'предупреждение' "$work/convert.out" \
        && grep -q 'исправных полных билетов — 30' "$work/convert.out"; then
        pass "demo bank converts to Moodle XML and back and checks clean"
    else
        cat "$work/convert.out"
        fail "taigus-convert or taigus-check failed (status $status) on the demo bank through Moodle XML"
    fi

    start_trainer "$root"
}

# Qt logs each widget's accessible name as it is shown, which is how an error
# box (QMessageBox's label is qt_msgbox_label) can be seen without a screen.
a11y_log=qt.accessibility.cache
launch_trainer() { # root, working folder, log name, arguments...; sets trainer_pid
    local root=$1 folder=$2 log=$3
    shift 3
    (cd "$folder" && exec env QT_LOGGING_RULES="$a11y_log.debug=true" QT_QPA_PLATFORM=offscreen \
        XDG_RUNTIME_DIR="$work/runtime" "$root/usr/bin/taigus" "$@") >"$work/$log.out" 2>"$work/$log.err" &
    trainer_pid=$!
}

wait_for_log() { # log name, pattern: up to 5 s
    local tries
    for ((tries = 0; tries < 50; ++tries)); do
        grep -q "$2" "$work/$1.err" && return 0
        sleep 0.1
    done
    return 1
}

stop_trainer() { # sets trainer_status
    trainer_status=0
    kill -TERM "$trainer_pid" 2>/dev/null || true
    wait "$trainer_pid" || trainer_status=$?
    trainer_pid=
}

# Started as the menu would: from the entry's Path, with no arguments.
start_trainer() { # root
    echo "== installed trainer, offscreen, in $demo"
    # A session always has a runtime folder; without one Qt warns on stderr.
    mkdir -m 700 "$work/runtime"
    local path
    path=$(desktop_key "$1/usr/share/applications/$app_id.desktop" Path)
    launch_trainer "$1" "$1$path" trainer
    sleep 3
    if ! kill -0 "$trainer_pid" 2>/dev/null; then
        stop_trainer
        fail "trainer exited on its own within 3 s (status $trainer_status)"
        cat "$work/trainer.err" >&2
        return
    fi
    stop_trainer
    # 143 is death by SIGTERM, the stop this check sent.
    ((trainer_status == 143)) && pass "trainer stayed up for 3 s and was stopped" \
        || fail "trainer ended with status $trainer_status after SIGTERM"

    local err=$work/trainer.err
    if grep "qt_msgbox_label" "$err" >&2; then
        fail "trainer showed an error box"
    else
        pass "no error box"
    fi
    # The window greets only once the bank has loaded.
    grep -q 'name="Добро пожаловать!"' "$err" && pass "window greets: bank loaded" \
        || fail "window shows no greeting, so the bank did not load"
    if grep -v "^$a11y_log:" "$err" >&2; then
        fail "trainer wrote warnings to stderr"
    fi

    # Control: without a bank the trainer must show its box, and this check see it.
    mkdir "$work/nobank"
    launch_trainer "$1" "$work/nobank" nobank
    wait_for_log nobank qt_msgbox_label \
        && pass "control: the error box of a folder without a bank is seen" \
        || fail "control: no error box seen in a folder without a bank, so the box check above proves nothing"
    stop_trainer

    # As a file manager opens a bank: named on the command line, from elsewhere.
    launch_trainer "$1" "$work/nobank" byfile "$1$demo/questions.tgq"
    wait_for_log byfile 'name="Добро пожаловать!"' && pass "taigus FILE greets: the named bank loaded" \
        || fail "taigus FILE shows no greeting"
    stop_trainer
    if grep "qt_msgbox_label" "$work/byfile.err" >&2; then
        fail "taigus FILE showed an error box"
    fi

    # With the journal kept, the trainer finds its journal's module where it
    # was installed, and the journal is made.
    local home=$work/home-journal
    mkdir -p "$home/.config/taigus"
    printf '[journal]\nkeep=true\n' >"$home/.config/taigus/taigus.conf"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share launch_trainer "$1" "$1$demo" journal
    wait_for_log journal 'name="Добро пожаловать!"' || fail "with the journal kept, the trainer shows no greeting"
    local tries
    for ((tries = 0; tries < 50; ++tries)); do
        [[ -f $home/.local/share/taigus/journal.sqlite ]] && break
        sleep 0.1
    done
    stop_trainer
    [[ -f $home/.local/share/taigus/journal.sqlite ]] && pass "the installed journal module keeps the journal" \
        || fail "no journal made with the journal kept: its module was not loaded"
    if grep "qt_msgbox_label" "$work/journal.err" >&2; then
        fail "the trainer with the journal kept showed a box"
    fi
    local module
    for module in journal printing; do
        ldd "$1/usr/$module_dir/libtaigus-$module.so" | grep 'not found' >&2 \
            && fail "libtaigus-$module.so lacks a library" || pass "libtaigus-$module.so finds its libraries"
    done
}

# A file manager finds a bank's type by its name and offers the trainer for
# it. Only the installed files are in the data folders, so nothing installed
# on this machine can stand in for them.
check_mime_type() { # root
    echo "== MIME type and its application, from a private data folder"
    local data=$work/xdg-data
    mkdir -p "$data/mime/packages" "$data/applications"
    cp "$1/usr/share/mime/packages/$app_id.xml" "$data/mime/packages/"
    cp "$1/usr/share/applications/$app_id.desktop" "$data/applications/"
    XDG_DATA_HOME=$data update-mime-database "$data/mime"
    update-desktop-database "$data/applications"
    cp "$source_dir/demo/questions.tgq" "$work/bank.tgq"
    local type default
    type=$(XDG_DATA_HOME=$data XDG_DATA_DIRS=$data gio info -a standard::content-type "$work/bank.tgq" \
        | sed -n 's/^ *standard::content-type: //p')
    [[ $type == "$mime_type" ]] && pass "a .tgq file is $type" || fail "a .tgq file is '$type', expected $mime_type"
    grep -q '<comment xml:lang="ru">' "$data/mime/$mime_type.xml" && pass "the type has a Russian comment" \
        || fail "the type has no Russian comment"
    default=$(XDG_DATA_HOME=$data XDG_DATA_DIRS=$data xdg-mime query default "$mime_type")
    [[ $default == "$app_id.desktop" ]] && pass "$mime_type opens with $default" \
        || fail "$mime_type opens with '$default', expected $app_id.desktop"
}

check_deb() {
    local out=$work/deb
    echo "== cpack -G DEB"
    if ! (cd "$build" && cpack -G DEB -B "$out") >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log" >&2
        fail "cpack failed"
        return
    fi
    local debs=("$out"/*.deb)
    if ((${#debs[@]} != 1)) || [[ ! -f ${debs[0]} ]]; then
        fail "expected one .deb in $out, found: ${debs[*]}"
        return
    fi
    local deb=${debs[0]}
    echo "package: ${deb##*/}"

    echo "== dpkg-deb -f"
    dpkg-deb -f "$deb" Package Version Architecture Section Maintainer Installed-Size Depends
    [[ $(dpkg-deb -f "$deb" Package) == taigus ]] || fail "Package is not taigus"
    [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "Version is not the project's $version"
    [[ $(dpkg-deb -f "$deb" Section) == education ]] || fail "Section is not education"
    [[ $(dpkg-deb -f "$deb" Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture is not this machine's"
    grep -q 'Тайгус 2012' <<<"$(dpkg-deb -f "$deb" Description)" || fail "Description has no Russian text"

    # Names only: shlibdeps adds versions, alternatives are split with '|'.
    local depends
    depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | sort -u)
    local package
    for package in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6 \
                   $(grep -v '^#' "$source_dir/packaging/runtime-packages"); do
        grep -qx -- "$package" <<<"$depends" && pass "Depends: $package" || fail "Depends lacks $package"
    done

    echo "== dpkg-deb -c"
    local listing
    listing=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./||')
    local file
    while read -r file; do
        grep -qx -- "$file" <<<"$listing" && pass "$file" || fail "package lacks $file"
    done < <(expected_files)
    local stray
    stray=$(grep -v '^usr/' <<<"$listing" | grep -v '^$' || true)
    [[ -z $stray ]] || fail "package holds files outside /usr: $stray"

    # CPack installs with its own prefix, so the packed entry is checked too.
    dpkg-deb -x "$deb" "$work/unpacked"
    check_desktop_entry "$work/unpacked"
    grep -q ', stripped' <<<"$(file -b "$work/unpacked/usr/bin/taigus")" || fail "packed trainer is not stripped"

    # Fails on any dependency this Debian cannot satisfy.
    echo "== apt-get --simulate install"
    if apt-get --simulate install "$deb" >"$work/apt.log" 2>&1; then
        grep -E '^(Inst|Conf) ' "$work/apt.log" || true
        pass "package installs here with its dependencies"
    else
        cat "$work/apt.log" >&2
        fail "apt-get cannot install the package"
    fi

    $with_lintian || return 0
    # Errors and warnings fail; the infos accepted are listed in the README.
    echo "== lintian --pedantic"
    local lintian_options=(--pedantic --display-info)
    (($(id -u) == 0)) && lintian_options+=(--allow-root)
    lintian "${lintian_options[@]}" "$deb" >"$work/lintian.log" 2>&1 || true
    cat "$work/lintian.log"
    if grep -E '^[EW]: ' "$work/lintian.log" >/dev/null; then
        fail "lintian reports errors or warnings"
    elif grep -E '^(I|P): ' "$work/lintian.log" >/dev/null || [[ ! -s $work/lintian.log ]]; then
        pass "lintian: no errors, no warnings"
    else
        fail "lintian gave no findings in a form this check knows"
    fi
}

case $mode in
    install) check_install ;;
    deb) check_deb ;;
    *) echo "check-install.sh: unknown mode '$mode'" >&2; exit 2 ;;
esac

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
