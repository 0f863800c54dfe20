# The forms (.ui) among a library's sources, compiled by uic into headers before the library's
# moc runs.
#
# A window class inherits its form (Ui::TForm2), so its header includes the form's generated
# header. With AUTOUIC, uic and moc run side by side in one step, and moc, which skips an
# include it cannot find, read the header with the form's declarations on one build and
# without them on another: the same program, different debug information, and so a different
# build-id. Here uic runs first, as commands of their own that the library's moc step waits
# for, and the headers lie in the library's build folder, public, so tests and benchmarks
# reach the forms' controls as fields.
function(tronvale_forms target)
  get_target_property(forms ${target} SOURCES)
  list(FILTER forms INCLUDE REGEX "\\.ui$")
  qt6_wrap_ui(headers ${forms})
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
  set_target_properties(${target} PROPERTIES AUTOUIC OFF AUTOGEN_TARGET_DEPENDS "${headers}")
endfunction()
