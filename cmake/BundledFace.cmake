# The Japanese face the web and Windows editions bring, made in the folder
# that includes this as PONORIKA_BUNDLED_FACE.
find_program(PONORIKA_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PONORIKA_PYTHON3 python3 REQUIRED)

# The face the screens were laid out in, cut down to the glyphs the game and
# the page write and renamed as its licence asks of a derived font; or, asked
# for, the original whole and unchanged.
set(PONORIKA_FACE /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf CACHE FILEPATH
    "IPAPGothic, which the web edition's face is cut from")
option(PONORIKA_WHOLE_FACE "Ship PONORIKA_FACE whole instead of the glyphs the game uses" OFF)
set(face ${CMAKE_CURRENT_BINARY_DIR}/fonts/face.ttf)
set(PONORIKA_BUNDLED_FACE ${face})
if(PONORIKA_WHOLE_FACE)
    configure_file(${PONORIKA_FACE} ${face} COPYONLY)
else()
    file(GLOB texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp
         ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/toolkit/*/*.cpp)
    add_custom_command(OUTPUT ${face}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fonts
        COMMAND ${PONORIKA_PYTHON3} ${PROJECT_SOURCE_DIR}/web/subsetfont.py ${PONORIKA_FACE}
                ${face} ${texts}
        DEPENDS ${PROJECT_SOURCE_DIR}/web/subsetfont.py ${PONORIKA_FACE} ${texts}
        COMMENT "Cutting the Japanese face down to the game's glyphs")
endif()
