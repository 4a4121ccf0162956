include(${CMAKE_CURRENT_LIST_DIR}/quiz/qml.cmake OPTIONAL)
