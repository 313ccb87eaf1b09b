# The prerender tool, which draws the pictures on the building machine while
# the game is built, and how the build runs it. A cross build cannot run what
# it builds: there the tool is built for the building machine on its own,
# outside the cross build's toolchain.
if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    ExternalProject_Add(prerender-tool
        SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/host
        BINARY_DIR ${CMAKE_BINARY_DIR}/prerender-tool
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
        CMAKE_CACHE_ARGS "-DPONORIKA_PICTURES:STRING=${PONORIKA_PICTURES}"
                         "-DPONORIKA_STRICT_STRINGS:STRING=${PONORIKA_STRICT_STRINGS}"
        INSTALL_COMMAND ""
        # It is built of the game's own drawing code: looked at on each build.
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/prerender-tool/tools/prerender)
    set(PONORIKA_PRERENDER ${CMAKE_BINARY_DIR}/prerender-tool/tools/prerender)
    set(PONORIKA_PRERENDER_DEPENDS prerender-tool)
else()
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR} tools)
    set(PONORIKA_PRERENDER $<TARGET_FILE:prerender>)
    set(PONORIKA_PRERENDER_DEPENDS prerender)
endif()

# Where Qt Svg is not built (the browser's Qt, Qt for Windows), each picture
# goes in as renderings at these multiples of its natural size, and is drawn
# from the smallest that is at least as large as it is shown. The largest
# stays sharp where a page fills a 1920 x 1080 screen at two device pixels to
# the pixel: the title screen is scaled 3.6 times there, to 7.2 device pixels
# for each. Starting with a small one spares the page decoding and scaling a
# large one on a small screen.
set(PONORIKA_PICTURE_SCALES 1 2 4 8)

# A PNG rendering is packed tighter by optipng where it is installed, keeping
# its colour type, bit depth and palette, and so every pixel.
find_program(PONORIKA_OPTIPNG optipng)

# Draws the picture NAME at SCALE times its natural size into OUTPUT, a .png
# or a .raw (Rendering::toRaw's form), when the build needs it; PACKED packs
# a PNG with optipng where there is one.
function(ponorika_prerender output name scale)
    cmake_parse_arguments(PARSE_ARGV 3 arg PACKED "" "")
    set(pack)
    if(arg_PACKED AND PONORIKA_OPTIPNG)
        set(pack COMMAND ${PONORIKA_OPTIPNG} -quiet -o7 -nc -nb -np ${output})
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${PONORIKA_PRERENDER} ${name} ${scale} ${output}
        ${pack}
        DEPENDS ${PROJECT_SOURCE_DIR}/assets/${name}.svg ${PONORIKA_PRERENDER_DEPENDS}
        VERBATIM)
endfunction()
