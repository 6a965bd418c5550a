# Run at install time (and so by cpack): the Debian documents of the package, compressed as
# Debian wants them (gzip -9n: no name, no time stamp), into the staging tree.
#   the changelog       -> share/doc/korva-otomasyonu/changelog.gz
#   one manual page per command, made by help2man from the program's own --help
#                       -> share/man/man1/<command>.1.gz
# Expects KORVA_SOURCE_DIR, KORVA_BIN_DIR (the built programs) and KORVA_VERSION.

set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(work "${KORVA_BIN_DIR}/../packaging/docs")
file(MAKE_DIRECTORY "${work}" "${root}/share/doc/korva-otomasyonu" "${root}/share/man/man1")

find_program(GZIP gzip REQUIRED)
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
    message(FATAL_ERROR "help2man is not installed (scripts/install-deps installs it): the manual pages "
                        "are made from the programs' --help")
endif()

function(compress source target)
    execute_process(COMMAND "${GZIP}" -9nc "${source}" OUTPUT_FILE "${target}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${source} failed")
    endif()
endfunction()

compress("${KORVA_SOURCE_DIR}/packaging/changelog" "${root}/share/doc/korva-otomasyonu/changelog.gz")

# command;program in the program folder;what the page's NAME line says
set(pages
    "korva-otomasyonu|KORVA|KORVA yük bildirim istemcisi (masaüstü programı)"
    "korva-cli|korva-cli|KORVA servis işlemleri komut satırında"
    "korva-db|korva-db|KORVA Otomasyonu veritabanını oluşturur, denetler ve seçer"
    "korva-sim|korva-sim|KORVA servisinin yerel deneme sürümü")
foreach(page IN LISTS pages)
    string(REPLACE "|" ";" fields "${page}")
    list(GET fields 0 command)
    list(GET fields 1 program)
    list(GET fields 2 summary)
    # No display is needed: every program answers --help before it opens a window.
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY LC_ALL=C.UTF-8
                "${HELP2MAN}" --no-info --no-discard-stderr --section=1 --locale=C.UTF-8
                "--version-string=${command} ${KORVA_VERSION}" --name=@SUMMARY@
                "--source=Korvanet" "--manual=KORVA Otomasyonu"
                "--output=${work}/${command}.1" "${KORVA_BIN_DIR}/${program}"
        RESULT_VARIABLE failed ERROR_VARIABLE said)
    if(failed)
        message(FATAL_ERROR "help2man ${program}: ${said}")
    endif()
    # help2man reads the programs' output in the locale given (without it every Turkish letter
    # becomes "?") but encodes its own arguments a second time: the summary goes in afterwards.
    file(READ "${work}/${command}.1" text)
    string(REPLACE "@SUMMARY@" "${summary}" text "${text}")
    file(WRITE "${work}/${command}.1" "${text}")
    compress("${work}/${command}.1" "${root}/share/man/man1/${command}.1.gz")
endforeach()
