# Peer text engines for bench_text_model: Qt's own text document (QtGui) and the Scintilla
# engine of Debian's libqscintilla2-qt6-dev. Without the Scintilla library the benchmark is
# built with the Qt peer only.
if(TARGET bench_text_model)
    find_library(OSTREL_QSCINTILLA_LIBRARY NAMES qscintilla2_qt6)
    find_path(OSTREL_QSCINTILLA_INCLUDE Qsci/qsciscintilla.h
              PATHS /usr/include/x86_64-linux-gnu/qt6 PATH_SUFFIXES qt6)
    target_link_libraries(bench_text_model PRIVATE Qt6::Gui Qt6::Widgets)
    if(OSTREL_QSCINTILLA_LIBRARY AND OSTREL_QSCINTILLA_INCLUDE)
        target_include_directories(bench_text_model SYSTEM PRIVATE ${OSTREL_QSCINTILLA_INCLUDE})
        target_link_libraries(bench_text_model PRIVATE ${OSTREL_QSCINTILLA_LIBRARY})
        target_compile_definitions(bench_text_model PRIVATE OSTREL_BENCH_SCINTILLA=1)
    endif()
endif()
# The edit control's painting, typing, bulk edits and long lines against QPlainTextEdit and,
# when present, QsciScintilla.
foreach(peer_bench IN ITEMS bench_view bench_keystroke bench_bulk_edits bench_long_lines)
    if(TARGET ${peer_bench})
        find_library(OSTREL_QSCINTILLA_LIBRARY NAMES qscintilla2_qt6)
        find_path(OSTREL_QSCINTILLA_INCLUDE Qsci/qsciscintilla.h
                  PATHS /usr/include/x86_64-linux-gnu/qt6 PATH_SUFFIXES qt6)
        target_link_libraries(${peer_bench} PRIVATE Qt6::Gui Qt6::Widgets)
        if(OSTREL_QSCINTILLA_LIBRARY AND OSTREL_QSCINTILLA_INCLUDE)
            target_include_directories(${peer_bench} SYSTEM PRIVATE ${OSTREL_QSCINTILLA_INCLUDE})
            target_link_libraries(${peer_bench} PRIVATE ${OSTREL_QSCINTILLA_LIBRARY})
            target_compile_definitions(${peer_bench} PRIVATE OSTREL_BENCH_SCINTILLA=1)
        endif()
    endif()
endforeach()
# The find window's benchmark compares with Qt's plain-text widget.
if(TARGET bench_find_replace)
    target_link_libraries(bench_find_replace PRIVATE Qt6::Gui Qt6::Widgets)
endif()
