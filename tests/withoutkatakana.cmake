# A copy of IPAPGothic without its katakana, beside which the game must not
# choose it; TARGET is told where it is as PONORIKA_FACE_WITHOUT_KATAKANA.
function(ponorika_face_without_katakana target)
    find_program(PONORIKA_TEST_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
    find_program(PONORIKA_TEST_PYTHON3 python3 REQUIRED)
    set(gothic /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
    set(face ${CMAKE_CURRENT_BINARY_DIR}/faces/ipagp-without-katakana.ttf)
    add_custom_command(OUTPUT ${face}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/faces
        COMMAND ${PONORIKA_TEST_PYTHON3} ${PROJECT_SOURCE_DIR}/tests/withoutkatakana.py ${gothic}
                ${face}
        DEPENDS ${PROJECT_SOURCE_DIR}/tests/withoutkatakana.py ${gothic})
    target_sources(${target} PRIVATE ${face})
    target_compile_definitions(${target} PRIVATE "PONORIKA_FACE_WITHOUT_KATAKANA=\"${face}\"")
endfunction()
