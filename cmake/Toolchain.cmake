# Compiler, linker and cache settings that hold for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra -Wnon-virtual-dtor -Wimplicit-fallthrough -Wno-missing-field-initializers -Werror)
add_compile_options(-fPIC) # Qt wants it, and a shared precompiled header wants it everywhere
add_link_options(-fuse-ld=mold)

if(TREVALON_SANITIZERS)
    add_compile_options(-gline-tables-only -fno-omit-frame-pointer -fsanitize=${TREVALON_SANITIZERS}
                        -fno-sanitize-recover=all)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${TREVALON_SANITIZERS})
endif()

# ccache can only cache users of a precompiled header when the header carries no time stamp.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                                    ${CCACHE})
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
