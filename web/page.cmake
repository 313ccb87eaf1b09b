# Puts the page together: the program, Qt's loader, the page's own files and
# the licences, then the service worker that keeps them all, and each file
# compressed beside it.
# Run by the build with -P; see web/CMakeLists.txt for the variables.
file(REMOVE_RECURSE ${PAGE})
file(MAKE_DIRECTORY ${PAGE}/licences/qt)
file(COPY ${PROGRAM}/ponorika.js ${PROGRAM}/ponorika.wasm ${PROGRAM}/qtloader.js DESTINATION ${PAGE})
foreach(name index.html page.css manifest.webmanifest)
    file(COPY ${SOURCE}/${name} DESTINATION ${PAGE})
endforeach()
configure_file(${SOURCE}/licences.html ${PAGE}/licences.html @ONLY)
file(COPY ${ICONS} DESTINATION ${PAGE})
configure_file(${SOURCE}/../assets/balloon.svg ${PAGE}/icon.svg COPYONLY)

file(COPY ${QT_LICENCES}/ DESTINATION ${PAGE}/licences/qt)
configure_file(${LICENCE} ${PAGE}/licences/ponorika-copyright.txt COPYONLY)
configure_file(${FACE_COPYRIGHT} ${PAGE}/licences/ipafont-copyright.txt COPYONLY)
configure_file(${FACE} ${PAGE}/licences/ponorika-gothic.ttf COPYONLY)

# Every file but the worker itself, by its path from the page's root. The
# build's name changes whenever any of them does; it is written into the
# page's script and the worker after, so theirs are hashed as they stand.
# The worker keeps all but the licences' texts, which a child never opens and
# which would add a tenth to what every first visit fetches: the page that
# lists them is kept, and they are read from the server.
file(GLOB_RECURSE files RELATIVE ${PAGE} ${PAGE}/*)
list(APPEND files page.js)
list(SORT files)
set(listed "'./'")
set(contents "")
foreach(file ${files})
    if(NOT file MATCHES "^licences/")
        string(APPEND listed ", './${file}'")
    endif()
    if(file STREQUAL "page.js")
        file(SHA256 ${SOURCE}/page.js sum)
    else()
        file(SHA256 ${PAGE}/${file} sum)
    endif()
    string(APPEND contents "${file} ${sum}\n")
endforeach()
file(SHA256 ${SOURCE}/sw.js sum)
string(APPEND contents "sw.js ${sum}\n")
string(SHA256 all "${contents}")
string(SUBSTRING ${all} 0 16 PAGE_BUILD)
file(SIZE ${PAGE}/ponorika.wasm PROGRAM_BYTES)
set(PAGE_FILES ${listed})
configure_file(${SOURCE}/page.js ${PAGE}/page.js @ONLY)
configure_file(${SOURCE}/sw.js ${PAGE}/sw.js @ONLY)

# Each file as brotli and gzip would send it, where that saves a twentieth
# at least (pictures are packed already): kept by
# its contents between builds, as compressing the program takes a while.
file(MAKE_DIRECTORY ${COMPRESSED})
file(GLOB_RECURSE files RELATIVE ${PAGE} ${PAGE}/*)
foreach(file ${files})
    file(SHA256 ${PAGE}/${file} sum)
    file(SIZE ${PAGE}/${file} size)
    foreach(suffix br gz)
        set(kept ${COMPRESSED}/${sum}.${suffix})
        if(NOT EXISTS ${kept})
            if(suffix STREQUAL br)
                set(command ${BROTLI} --best --no-copy-stat --stdout)
            elseif(ZOPFLI)
                set(command ${ZOPFLI} -c)
            else()
                set(command ${GZIP} -9 --no-name --stdout)
            endif()
            execute_process(COMMAND ${command} ${PAGE}/${file} OUTPUT_FILE ${kept}.part
                COMMAND_ERROR_IS_FATAL ANY)
            file(RENAME ${kept}.part ${kept})
        endif()
        file(SIZE ${kept} packed)
        math(EXPR worth "${packed} * 20")
        math(EXPR whole "${size} * 19")
        if(worth LESS whole)
            configure_file(${kept} ${PAGE}/${file}.${suffix} COPYONLY)
        endif()
    endforeach()
endforeach()
