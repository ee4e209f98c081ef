# The reports database. Its schema (data/qb70-schema.sql) is built into the
# core library, so a missing database file can always be made again, and the
# build makes the template bin/qb70.db that start-up deploys from the same schema.
set(REPORTS_SCHEMA ${CMAKE_SOURCE_DIR}/data/qb70-schema.sql)
qt_add_resources(portable_core reports_schema
    PREFIX "/reports"
    BASE ${CMAKE_SOURCE_DIR}/data
    FILES ${REPORTS_SCHEMA})

add_executable(make-reports-db ${CMAKE_CURRENT_LIST_DIR}/tool/MakeReportsDatabase.cpp)
target_link_libraries(make-reports-db PRIVATE portable_core)
set_target_properties(make-reports-db PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(REPORTS_TEMPLATE ${CMAKE_BINARY_DIR}/bin/qb70.db)
add_custom_command(OUTPUT ${REPORTS_TEMPLATE}
    # A sanitizer build must not fail on what Qt keeps allocated at exit.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:make-reports-db> ${REPORTS_TEMPLATE}
    DEPENDS make-reports-db ${REPORTS_SCHEMA}
    COMMENT "Making the template reports database")
add_custom_target(reports_db ALL DEPENDS ${REPORTS_TEMPLATE})
foreach(target portable-analyser portable-analyser-cli portable_tests)
    if(TARGET ${target})
        add_dependencies(${target} reports_db)
    endif()
endforeach()
