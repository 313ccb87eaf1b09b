# The web edition's build runs a tool of ours on the building machine: it
# renders each vector picture with the host's Qt Svg, which the browser's Qt
# lacks. It is built for the host, outside the cross build's toolchain.
include(ExternalProject)
ExternalProject_Add(svgtopng
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/svgtopng
    BINARY_DIR ${CMAKE_BINARY_DIR}/host-tools
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/host-tools/ponorika-svgtopng)
set(PONORIKA_SVG_TO_PNG ${CMAKE_BINARY_DIR}/host-tools/ponorika-svgtopng)
set(PONORIKA_SVG_TO_PNG_DEPENDS svgtopng)
# Each picture is rendered at these multiples of its natural size, and drawn
# from the smallest that is at least as large as it is shown. The largest stays
# sharp where a page fills a 1920 x 1080 screen at two device pixels to the
# pixel: the title screen is scaled 3.6 times there, to 7.2 device pixels for
# each. Starting with a small one spares the page decoding and scaling a large
# one on a small screen.
set(PONORIKA_PICTURE_SCALES 1 2 4 8)

# Each rendering is packed tighter by optipng where it is installed, keeping
# its colour type, bit depth and palette, and so every pixel.
find_program(PONORIKA_OPTIPNG optipng)
if(PONORIKA_OPTIPNG)
    set(PONORIKA_PNG_PACK ${PONORIKA_OPTIPNG} -quiet -o7 -nc -nb -np)
else()
    set(PONORIKA_PNG_PACK ${CMAKE_COMMAND} -E true)
endif()
