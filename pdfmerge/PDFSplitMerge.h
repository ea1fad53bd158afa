#pragma once
/* PDFSplitMerge: the PDF merge component, a shared library (libPDFSplitMerge.so) that programs
   load at run time and call through its C entry points. */
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes to outFile all pages of the input files, the files in the order given and the pages
   of each in their own order. inFiles holds inFileCount input paths, each its own NUL-terminated
   string, so a path may hold any character a file name can. Paths are file system names, byte
   for byte. An existing outFile is replaced only by a complete new file, so it may also be one of
   the inputs. Resources that pages of different inputs have alike (a font both embed, byte for
   byte) are written once. Returns 0 on success; otherwise a nonzero code and, in message
   (messageSize bytes, always NUL-terminated), the reason. */
int PDFSplitMerge_Merge(const char* const* inFiles, size_t inFileCount, const char* outFile, char* message,
                        size_t messageSize);

/* Writes the pages of inFile to the outFileCount files of outFiles, in order: the first
   pageCounts[0] pages to outFiles[0], the next pageCounts[1] pages to outFiles[1], and so on.
   The counts, none of them 0, must add up to the document's pages. Each part keeps the document's
   information and every resource its pages use, so parts of one document merged again share
   their fonts. Existing outputs are replaced only when every part is complete. Returns as
   PDFSplitMerge_Merge does. */
int PDFSplitMerge_Split(const char* inFile, const size_t* pageCounts, const char* const* outFiles,
                        size_t outFileCount, char* message, size_t messageSize);

typedef int (*PDFSplitMerge_MergeFunction)(const char* const*, size_t, const char*, char*, size_t);
typedef int (*PDFSplitMerge_SplitFunction)(const char*, const size_t*, const char* const*, size_t, char*, size_t);

#define PDFSPLITMERGE_MERGE_SYMBOL "PDFSplitMerge_Merge"
#define PDFSPLITMERGE_SPLIT_SYMBOL "PDFSplitMerge_Split"
#define PDFSPLITMERGE_ERROR 1

#ifdef __cplusplus
}
#endif
