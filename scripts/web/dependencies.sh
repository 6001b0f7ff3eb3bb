#!/usr/bin/env bash
# Builds the libraries the game needs for WebAssembly from Debian's own sources, once, into
# $ROLLWAY_WEB_PREFIX (static libraries and headers), and the set the threaded variant links into
# $ROLLWAY_WEB_THREADS_PREFIX. Each library has a stamp naming the source version; a library whose stamp
# matches is not built again. Sourced by ./build-web after scripts/web/common.sh.

ROLLWAY_WEB_SOURCES="$ROLLWAY_WEB_CACHE_DIR/src"
ROLLWAY_WEB_STAMPS="$ROLLWAY_WEB_CACHE_DIR/stamps"

# Whether apt is configured with any source-package entries.
rollway_sources_configured() {
    # All of the output is read (no grep -q), so that apt is never cut off by a closed pipe.
    apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -x Sources >/dev/null
}

# The newest version of a source package apt knows; fails, printing nothing, when it knows none.
rollway_source_version() {
    local records newest="" v
    records=$(apt-cache showsrc --only-source "$1" 2>/dev/null) || return 1
    for v in $(sed -n 's/^Version: //p' <<<"$records"); do
        if [ -z "$newest" ] || dpkg --compare-versions "$v" gt "$newest"; then newest=$v; fi
    done
    [ -n "$newest" ] && echo "$newest"
}

# Writes into FOLDER the source entries that match the system's own binary ones, with the same addresses,
# suites, components and options (Signed-By among them), so that a machine with its own mirror fetches
# the sources from it: one-line entries into rollway-web-src.list, deb822 stanzas into
# rollway-web-src.sources. Fails when apt has no binary entry to follow.
rollway_derive_sources() {
    local folder=$1 list="" parts="" f
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
    local one_line=() deb822=()
    [ -f "$list" ] && one_line+=("$list")
    for f in "$parts"*.list; do [ -f "$f" ] && one_line+=("$f"); done
    for f in "$parts"*.sources; do [ -f "$f" ] && deb822+=("$f"); done
    local lines="" stanzas=""
    if [ ${#one_line[@]} -gt 0 ]; then
        lines=$(sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "${one_line[@]}")
    fi
    if [ ${#deb822[@]} -gt 0 ]; then
        # Each stanza whose Types hold "deb" and which is not disabled, with Types made "deb-src" and the
        # binary-only Architectures left out.
        stanzas=$(awk 'BEGIN { RS = ""; FS = "\n" }
            {
                types = ""; enabled = 1; body = ""; skipping = 0
                for (i = 1; i <= NF; i++) {
                    line = $i
                    if (line ~ /^#/) continue
                    if (line ~ /^[ \t]/) { if (!skipping) body = body line "\n"; continue }
                    key = tolower(line); sub(/:.*/, "", key)
                    value = line; sub(/^[^:]*:[ \t]*/, "", value)
                    skipping = (key == "types" || key == "architectures")
                    if (key == "types") types = " " value " "
                    else if (key == "enabled" && tolower(value) ~ /^no/) enabled = 0
                    else if (!skipping) body = body line "\n"
                }
                if (enabled && types ~ /[ \t]deb[ \t]/) printf "%sTypes: deb-src\n%s", (n++ ? "\n" : ""), body
            }' "${deb822[@]}")
    fi
    [ -n "$lines$stanzas" ] || { echo "apt has no package sources to follow (${list} and ${parts} name none)"; return 1; }
    [ -z "$lines" ] || echo "$lines" >"$folder/rollway-web-src.list"
    [ -z "$stanzas" ] || echo "$stanzas" >"$folder/rollway-web-src.sources"
}

# Source entries, when the system has only binary ones, and the source index apt reads them from.
rollway_enable_sources() {
    if ! rollway_sources_configured; then
        [ "$(id -u)" -eq 0 ] || rollway_fail "needs deb-src entries in /etc/apt/sources.list.d (run once as root)"
        local parts=""
        eval "$(apt-config shell parts Dir::Etc::sourceparts/d)"
        rollway_derive_sources "$parts" || return 1
        cat "$parts"rollway-web-src.* 2>/dev/null
    fi
    if ! rollway_source_version libsdl2 >/dev/null; then
        [ "$(id -u)" -eq 0 ] || rollway_fail "apt knows no source of libsdl2: run apt-get update once as root"
        apt-get -o DPkg::Lock::Timeout=600 update -q || return 1
        rollway_source_version libsdl2 >/dev/null ||
            { echo "apt knows no source of libsdl2 even after apt-get update: its sources offer no source packages"; return 1; }
    fi
}

# The folder of a source package's current version, fetched and unpacked when missing.
rollway_source_dir() {
    local package=$1
    local version
    version=$(rollway_source_version "$package") || return 1
    version=${version#*:}
    local upstream=${version%-*}
    local found
    found=$(find "$ROLLWAY_WEB_SOURCES" -maxdepth 1 -type d -name "*-${upstream}" 2>/dev/null | head -n 1)
    if [ -z "$found" ]; then
        (cd "$ROLLWAY_WEB_SOURCES" && apt-get source -q "$package=$version") >&2 || return 1
        found=$(find "$ROLLWAY_WEB_SOURCES" -maxdepth 1 -type d -name "*-${upstream}" | head -n 1)
    fi
    [ -n "$found" ] && echo "$found"
}

rollway_fetch() {
    local package=$1 var=$2
    local dir
    dir=$(rollway_source_dir "$package" 2>>"$ROLLWAY_WEB_LOGS/sources.log") ||
        rollway_fail "could not fetch the Debian source of $package; see $ROLLWAY_WEB_LOGS/sources.log"
    printf -v "$var" '%s' "$dir"
}

# A stamp names the source version and the revision of the recipe below: a new one rebuilds the library.
ROLLWAY_WEB_RECIPE=2
# Every compilation leaves the cache's folder out of what it writes (assertions keep their source file's
# name): the game's wasm is the same whoever built it, wherever their cache is. (Libraries built by an
# earlier recipe keep it until they are built again.)
export EMCC_CFLAGS="${EMCC_CFLAGS:+$EMCC_CFLAGS }-ffile-prefix-map=$ROLLWAY_WEB_CACHE_DIR/=rollway-web/"
rollway_built() { [ -f "$ROLLWAY_WEB_STAMPS/$1" ] && [ "$(cat "$ROLLWAY_WEB_STAMPS/$1")" = "$2 r$ROLLWAY_WEB_RECIPE" ]; }
rollway_mark_built() { echo "$2 r$ROLLWAY_WEB_RECIPE" >"$ROLLWAY_WEB_STAMPS/$1"; }

build_sdl2() {
    local src=$1 out="$ROLLWAY_WEB_CACHE_DIR/build/sdl2"
    rm -rf "$out" && mkdir -p "$out" && cd "$out" || return 1
    emconfigure "$src/configure" --host=wasm32-unknown-emscripten --prefix="$ROLLWAY_WEB_PREFIX" \
        --enable-static --disable-shared --disable-assembly --disable-threads --disable-cpuinfo \
        --disable-joystick --disable-haptic --disable-hidapi --disable-sensor --disable-power \
        CFLAGS="-O2" &&
        emmake make -j "$ROLLWAY_WEB_JOBS" && emmake make install
}

build_box2d() {
    local src=$1 out="$ROLLWAY_WEB_CACHE_DIR/build/box2d"
    rm -rf "$out" &&
        emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$ROLLWAY_WEB_PREFIX" \
            -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
            -DBUILD_SHARED_LIBS=OFF &&
        cmake --build "$out" -j "$ROLLWAY_WEB_JOBS" && cmake --install "$out"
}

# SQLite's one-file form is generated from the source tree on the host (it needs tclsh), then compiled to
# wasm for size, without threads, extensions, the shared-memory journal a browser file system cannot give,
# or the parts a key-value table never uses.
SQLITE_OPTIONS=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
    -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_OMIT_JSON
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK
    -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_UTF16
    -DSQLITE_OMIT_TRACE -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_OMIT_GET_TABLE)

sqlite_one_file() {
    local src=$1 out=$2
    rm -rf "$out" && mkdir -p "$out" && cd "$out" && "$src/configure" --disable-tcl >/dev/null &&
        make sqlite3.c sqlite3.h
}

build_sqlite() {
    local src=$1 out="$ROLLWAY_WEB_CACHE_DIR/build/sqlite"
    sqlite_one_file "$src" "$out" && emcc -Os -c sqlite3.c -o sqlite3.o "${SQLITE_OPTIONS[@]}" &&
        emar rcs libsqlite3.a sqlite3.o && mkdir -p "$ROLLWAY_WEB_PREFIX/lib" "$ROLLWAY_WEB_PREFIX/include" &&
        cp libsqlite3.a "$ROLLWAY_WEB_PREFIX/lib/" && cp sqlite3.h "$ROLLWAY_WEB_PREFIX/include/"
}

# Only what one TrueType font needs: its driver, the outline renderer and the auto-hinter.
FREETYPE_MODULES='FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )'

build_freetype() {
    local src=$1 out="$ROLLWAY_WEB_CACHE_DIR/build/freetype"
    rm -rf "$out" && mkdir -p "$out" && cp -r "$src" "$out/src" &&
        echo "$FREETYPE_MODULES" >"$out/src/include/freetype/config/ftmodule.h" &&
        emcmake cmake -S "$out/src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$ROLLWAY_WEB_PREFIX" \
            -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" \
            -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
            -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &&
        cmake --build "$out" -j "$ROLLWAY_WEB_JOBS" && cmake --install "$out"
}

# SDL_ttf is one C file over freetype and SDL.
build_sdl2_ttf() {
    local src=$1 out="$ROLLWAY_WEB_CACHE_DIR/build/sdl2_ttf"
    rm -rf "$out" && mkdir -p "$out" && cd "$out" || return 1
    emcc -O2 -c "$src/SDL_ttf.c" -o SDL_ttf.o -I"$ROLLWAY_WEB_PREFIX/include/SDL2" \
        -I"$ROLLWAY_WEB_PREFIX/include/freetype2" -DTTF_USE_HARFBUZZ=0 &&
        emar rcs libSDL2_ttf.a SDL_ttf.o && cp libSDL2_ttf.a "$ROLLWAY_WEB_PREFIX/lib/" &&
        cp "$src/SDL_ttf.h" "$ROLLWAY_WEB_PREFIX/include/SDL2/"
}

# Header-only libraries are the system's own headers, copied so that the wasm build sees no other
# system header.
copy_headers() {
    mkdir -p "$ROLLWAY_WEB_PREFIX/include" &&
        cp -r /usr/include/nlohmann /usr/include/glm "$ROLLWAY_WEB_PREFIX/include/"
}

ROLLWAY_WEB_LIBRARIES=(sdl2:libsdl2 box2d:box2d sqlite:sqlite3 freetype:freetype sdl2_ttf:libsdl2-ttf)

rollway_build_dependencies() {
    mkdir -p "$ROLLWAY_WEB_SOURCES" "$ROLLWAY_WEB_STAMPS" "$ROLLWAY_WEB_PREFIX"
    local name package pair version
    # The versions are looked up once apt knows the sources. Where it cannot be told them (not root), the
    # libraries built before are kept as they are.
    if ! rollway_source_version libsdl2 >/dev/null; then
        local stamped=1
        for pair in "${ROLLWAY_WEB_LIBRARIES[@]}" headers:; do
            [ -f "$ROLLWAY_WEB_STAMPS/${pair%%:*}" ] || stamped=0
        done
        if [ "$(id -u)" -ne 0 ] && [ $stamped = 1 ]; then
            echo "Dependencies: reused from $ROLLWAY_WEB_PREFIX (apt knows no source packages here, so newer ones are not looked for)"
            return 0
        fi
        rollway_step "Enabling Debian's source packages" rollway_enable_sources
    fi
    ROLLWAY_WEB_STEP="Looking up the libraries' Debian versions"
    local todo=()
    for pair in "${ROLLWAY_WEB_LIBRARIES[@]}"; do
        name=${pair%%:*}
        package=${pair#*:}
        version=$(rollway_source_version "$package") || rollway_fail "apt knows no source package $package"
        rollway_built "$name" "$package $version" || todo+=("$pair=$version")
    done
    rollway_built headers "$(dpkg-query -W -f='${Version}' nlohmann-json3-dev libglm-dev 2>/dev/null)" ||
        todo+=(headers:headers=)
    if [ ${#todo[@]} -eq 0 ]; then
        echo "Dependencies: reused from $ROLLWAY_WEB_PREFIX"
        return 0
    fi
    for pair in "${todo[@]}"; do
        version=${pair#*=}
        pair=${pair%%=*}
        name=${pair%%:*}
        package=${pair#*:}
        if [ "$name" = headers ]; then
            rollway_step "Copying the header-only libraries" copy_headers
            rollway_mark_built headers "$(dpkg-query -W -f='${Version}' nlohmann-json3-dev libglm-dev)"
            continue
        fi
        ROLLWAY_WEB_STEP="Fetching the Debian source of $package"
        local src
        rollway_fetch "$package" src
        local note=""
        [ "$name" = sdl2 ] && note=" (its configure takes a few minutes)"
        rollway_step "Building $package $version for WebAssembly$note" "build_$name" "$src"
        rollway_mark_built "$name" "$package $version"
    done
}

# The threaded variant links the same libraries into shared memory. The linker takes an object compiled
# without threads there unless the compiler had to lower its atomic operations or thread-local data, and
# it says so when it does; only SDL's atomics (SDL_atomic.c, SDL_spinlock.c) and SQLite's one file are such
# objects, and none of these sources reads the macros -pthread defines. So the threaded set is the first
# one with those objects compiled again with -pthread: seconds, where building it all again would take
# minutes (SDL's configure alone). A later library version with another such object makes the threaded
# link fail, naming it, rather than run unsound.
ROLLWAY_WEB_THREADS_RECIPE=1

build_threaded_set() {
    local out="$ROLLWAY_WEB_CACHE_DIR/build/threads" sdl sqlite
    rollway_fetch libsdl2 sdl
    rollway_fetch sqlite3 sqlite
    rm -rf "$ROLLWAY_WEB_THREADS_PREFIX" "$out" && mkdir -p "$ROLLWAY_WEB_THREADS_PREFIX/lib" "$out" &&
        ln -s "$ROLLWAY_WEB_PREFIX/include" "$ROLLWAY_WEB_THREADS_PREFIX/include" &&
        cp "$ROLLWAY_WEB_PREFIX"/lib/*.a "$ROLLWAY_WEB_THREADS_PREFIX/lib/" || return 1
    (
        cd "$out" || exit 1
        for f in SDL_atomic SDL_spinlock; do
            emcc -O2 -pthread -DUSING_GENERATED_CONFIG_H -I"$ROLLWAY_WEB_PREFIX/include/SDL2" -I"$sdl/include" \
                -fno-strict-aliasing -fvisibility=hidden -c "$sdl/src/atomic/$f.c" -o "$f.o" || exit 1
        done
        emar r "$ROLLWAY_WEB_THREADS_PREFIX/lib/libSDL2.a" SDL_atomic.o SDL_spinlock.o
    ) || return 1
    # The one file the first set was compiled from, when its build folder is still there.
    local one_file="$ROLLWAY_WEB_CACHE_DIR/build/sqlite"
    [ -f "$one_file/sqlite3.c" ] || { sqlite_one_file "$sqlite" "$out/sqlite" && one_file="$out/sqlite"; } || return 1
    emcc -Os -pthread -c "$one_file/sqlite3.c" -o "$out/sqlite3.o" "${SQLITE_OPTIONS[@]}" &&
        rm -f "$ROLLWAY_WEB_THREADS_PREFIX/lib/libsqlite3.a" &&
        emar rcs "$ROLLWAY_WEB_THREADS_PREFIX/lib/libsqlite3.a" "$out/sqlite3.o" && rm -rf "$out"
}

# Rebuilt whenever a library of the first set is.
rollway_build_threaded_dependencies() {
    local want
    want="$(cat "$ROLLWAY_WEB_STAMPS"/{sdl2,box2d,sqlite,freetype,sdl2_ttf,headers} | tr '\n' ' ')t$ROLLWAY_WEB_THREADS_RECIPE"
    if [ -f "$ROLLWAY_WEB_STAMPS/threads" ] && [ "$(cat "$ROLLWAY_WEB_STAMPS/threads")" = "$want" ]; then
        echo "Dependencies with threads: reused from $ROLLWAY_WEB_THREADS_PREFIX"
        return 0
    fi
    rollway_step "Making the libraries' set for threads" build_threaded_set
    echo "$want" >"$ROLLWAY_WEB_STAMPS/threads"
}
