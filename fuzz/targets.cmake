# The fuzz targets, one per reader of outside bytes; each is fuzz/<name>.cpp
# with a seed corpus in fuzz/corpus/<name>/.
set(VX_FUZZERS
  index_file_fuzz
  lesson_page_fuzz
  lesson_render_fuzz
  definition_fuzz
  session_resume_fuzz
  color_file_fuzz
  course_topic_fuzz
  course_glossary_fuzz
  lesson_pair_fuzz
  bank_source_fuzz
  bank_reader_fuzz
  opening_screens_fuzz
  damaged_index_fuzz
  keyboard_copy_fuzz
  opening_source_fuzz
  key_decoder_fuzz
  record_tally_fuzz
  class_report_fuzz
)
