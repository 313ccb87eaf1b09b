# The Windows program's icon and version, as Explorer and the list of
# installed programs show them: the balloon drawn at the sizes Windows picks
# from, packed into one icon file.
foreach(size 32 64 128 256)
    math(EXPR scale "${size} / 32")
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icon/balloon-${size}.png)
    ponorika_prerender(${png} balloon ${scale})
    list(APPEND icon_sizes ${png})
endforeach()
set(icon ${CMAKE_CURRENT_BINARY_DIR}/icon/ponorika.ico)
add_custom_command(OUTPUT ${icon}
    COMMAND ${PONORIKA_PYTHON3} ${PROJECT_SOURCE_DIR}/windows/makeicon.py ${icon} ${icon_sizes}
    DEPENDS ${PROJECT_SOURCE_DIR}/windows/makeicon.py ${icon_sizes})
string(REPLACE "." "," version_commas "${PROJECT_VERSION}.0")
configure_file(${PROJECT_SOURCE_DIR}/windows/ponorika.rc.in ${CMAKE_CURRENT_BINARY_DIR}/ponorika.rc
    @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/ponorika.rc PROPERTIES
    OBJECT_DEPENDS ${icon})
target_sources(ponorika PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/ponorika.rc)
