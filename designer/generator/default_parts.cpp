// Which writers the designer's builds use. Each writer joins here as it is written; until
// then its place in the program stays empty.
#include "designer/generator/generator_parts.h"
#include "designer/generator/ccd_reader_block.h"
#include "designer/generator/form_routine.h"
#include "designer/generator/imager_reader_block.h"
#include "designer/generator/project_font.h"
#include "designer/generator/system_routines.h"

GeneratorParts DefaultGeneratorParts()
{
    GeneratorParts parts;
    parts.buildProjectFont = BuildProjectFont;
    parts.formRoutine = GenerateFormRoutine;
    parts.systemRoutine = WriteSystemRoutine;
    parts.ccdReaderBlock = GenerateCcdReaderConfig;
    parts.imagerReaderBlock = GenerateImagerReaderConfig;
    return parts;
}
