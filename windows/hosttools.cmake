# The Windows edition's build runs the prerender tool on the building machine;
# it is built for the host, outside the cross build's toolchain.
include(ExternalProject)
ExternalProject_Add(prerender-host
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/hostprerender
    BINARY_DIR ${CMAKE_BINARY_DIR}/host-prerender
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    CMAKE_CACHE_ARGS "-DPONORIKA_PICTURES:STRING=${PONORIKA_PICTURES}"
                     "-DPONORIKA_STRICT_STRINGS:STRING=${PONORIKA_STRICT_STRINGS}"
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/host-prerender/tools/prerender)
set(PONORIKA_PRERENDER ${CMAKE_BINARY_DIR}/host-prerender/tools/prerender)
set(PONORIKA_PRERENDER_DEPENDS prerender-host)
