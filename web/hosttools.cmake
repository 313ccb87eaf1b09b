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
# Renderings at this many times the pictures' natural size stay sharp where a
# page fills a 1920 x 1080 screen at two device pixels to the pixel: the title
# screen is scaled 3.6 times there, to 7.2 device pixels for each.
set(PONORIKA_PICTURE_SCALE 8)
