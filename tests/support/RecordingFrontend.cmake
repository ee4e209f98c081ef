# The recording frontend is a test double, kept with the tests. Benchmarks and
# fuzz harnesses, built without the test runner, take it from here.
if(NOT TARGET portable_recording)
    add_library(portable_recording STATIC ${CMAKE_CURRENT_LIST_DIR}/RecordingFrontend.cpp)
    target_include_directories(portable_recording PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
    target_link_libraries(portable_recording PUBLIC portable_core)
endif()
