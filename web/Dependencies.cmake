# The libraries of the browser build, made by ./build-web under ROLLWAY_WEB_PREFIX, as the same targets
# the desktop build finds on the system.
set(ROLLWAY_WEB_PREFIX "" CACHE PATH "Folder of the WebAssembly libraries (made by ./build-web)")
if(NOT ROLLWAY_WEB_PREFIX OR NOT EXISTS "${ROLLWAY_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "ROLLWAY_WEB_PREFIX must name the folder ./build-web builds the libraries into")
endif()

function(rollway_web_library target file)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${ROLLWAY_WEB_PREFIX}/lib/${file}"
        INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

set(web_include "${ROLLWAY_WEB_PREFIX}/include")
rollway_web_library(SDL2::SDL2 libSDL2.a "${web_include};${web_include}/SDL2")
rollway_web_library(rollway_freetype libfreetype.a "${web_include}/freetype2")
rollway_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${web_include}/SDL2")
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "rollway_freetype;SDL2::SDL2")
rollway_web_library(box2d::box2d libbox2d.a "${web_include}")
rollway_web_library(SQLite::SQLite3 libsqlite3.a "${web_include}")
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED GLOBAL)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")

# The output names no folder of the machine that built it (assertions print their file's name), so that
# two clones of one commit build the same bytes.
add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/="
    "-ffile-prefix-map=${ROLLWAY_WEB_PREFIX}/=")

# Exceptions are the engine's way of reporting a failed store; the browser's own exception handling keeps
# them cheap.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The threaded variant: every object of the game is compiled for shared memory (atomics and bulk memory),
# so that the engine can run work on a second thread.
option(ROLLWAY_WEB_THREADS "Build the variant with threads (shared memory)" OFF)
if(ROLLWAY_WEB_THREADS)
    add_compile_options(-pthread)
    add_link_options(-pthread)
endif()

# -O2 rather than -O3: as fast here, and the download is smaller. The game is optimised as one program
# (link-time optimisation): calls between its files are inlined, which takes about a tenth off a phone
# frame's work, for some 10 s more of linking. (Emscripten 3.1.6 cannot link thin LTO.)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG -flto")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2 -flto")
