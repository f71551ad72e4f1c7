# cmake -DINPUT=FILE -DOUTPUT=FILE.gz -P Gzip.cmake: one file compressed as gzip, at the build.
file(ARCHIVE_CREATE OUTPUT ${OUTPUT} PATHS ${INPUT} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
