# Finds the pixel-art display font (DotGothic16, Debian package fonts-dotgothic16): through
# fontconfig when it is there, else at the package's known path. SF_DISPLAY_FONT may be set to
# another TrueType file on the command line.
set(SF_DISPLAY_FONT_FAMILY "DotGothic16")
set(SF_DISPLAY_FONT_PACKAGE "fonts-dotgothic16")
set(SF_DISPLAY_FONT_KNOWN_PATH "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf")

if(NOT SF_DISPLAY_FONT)
  find_program(SF_FC_MATCH fc-match)
  if(SF_FC_MATCH)
    # fc-match always answers with some font: accept it only when the family is the one asked for.
    execute_process(COMMAND ${SF_FC_MATCH} -f "%{family}\\n%{file}" "${SF_DISPLAY_FONT_FAMILY}"
                    OUTPUT_VARIABLE sf_fc_out RESULT_VARIABLE sf_fc_rc ERROR_QUIET)
    if(sf_fc_rc EQUAL 0)
      string(REPLACE "\n" ";" sf_fc_lines "${sf_fc_out}")
      list(LENGTH sf_fc_lines sf_fc_count)
      if(sf_fc_count EQUAL 2)
        list(GET sf_fc_lines 0 sf_fc_family)
        list(GET sf_fc_lines 1 sf_fc_file)
        if(sf_fc_family MATCHES "${SF_DISPLAY_FONT_FAMILY}" AND EXISTS "${sf_fc_file}")
          set(SF_DISPLAY_FONT "${sf_fc_file}")
        endif()
      endif()
    endif()
  endif()
  if(NOT SF_DISPLAY_FONT AND EXISTS "${SF_DISPLAY_FONT_KNOWN_PATH}")
    set(SF_DISPLAY_FONT "${SF_DISPLAY_FONT_KNOWN_PATH}")
  endif()
endif()

if(NOT SF_DISPLAY_FONT OR NOT EXISTS "${SF_DISPLAY_FONT}")
  message(FATAL_ERROR "The display font ${SF_DISPLAY_FONT_FAMILY} was not found (neither through fontconfig nor at "
                      "${SF_DISPLAY_FONT_KNOWN_PATH}). Install the Debian package ${SF_DISPLAY_FONT_PACKAGE} "
                      "(bash scripts/setup does), or pass -DSF_DISPLAY_FONT=/path/to/font.ttf.")
endif()
message(STATUS "Display font: ${SF_DISPLAY_FONT}")
