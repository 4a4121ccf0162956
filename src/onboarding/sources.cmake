include(${CMAKE_CURRENT_LIST_DIR}/quiz/sources.cmake OPTIONAL)
