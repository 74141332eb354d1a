# `cmake --install build/release --prefix DIR` gives a game that runs from DIR: the program in DIR/bin, the baked
# content in DIR/share/rumblerun/content (where the program looks for it, from its own folder), a desktop entry
# and an icon. The content is baked again first (component Bake), so an install never ships a stale bake; the
# rest is component Game.
set(RR_INSTALL_CONTENT share/rumblerun/content)

# The game links system libraries only and needs no run path, so the program built is the one installed.
set_target_properties(rumblerun PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS rumblerun RUNTIME DESTINATION bin COMPONENT Game)

install(CODE "
    execute_process(COMMAND \"$<TARGET_FILE:bake>\" \"${PROJECT_SOURCE_DIR}/content\" \"${CMAKE_BINARY_DIR}/content\"
                    RESULT_VARIABLE baked)
    if(NOT baked EQUAL 0)
        message(FATAL_ERROR \"The content did not bake, so nothing more is installed\")
    endif()
" COMPONENT Bake)
# The bake stamp only tells the baker what is up to date in the build tree.
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${RR_INSTALL_CONTENT} COMPONENT Game
        PATTERN ".bake-stamp.json" EXCLUDE)

# The desktop entry names the program by its full installed path, which is known only once the prefix is.
install(CODE "
    set(RR_INSTALLED_GAME \"\${CMAKE_INSTALL_PREFIX}/bin/rumblerun\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/rumblerun.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/packaging/rumblerun.desktop\" @ONLY)
" COMPONENT Game)
install(FILES ${CMAKE_BINARY_DIR}/packaging/rumblerun.desktop DESTINATION share/applications COMPONENT Game)
install(FILES packaging/rumblerun.svg DESTINATION share/icons/hicolor/scalable/apps COMPONENT Game)
