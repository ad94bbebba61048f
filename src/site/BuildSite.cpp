#include "site/BuildSite.h"
namespace leafsmith {
std::string CheckBuild(const ProjectSettings&) { return ""; }
std::string WorkingCopyPath(const ProjectSettings& s) { return s.OutputFolder + "/~tmp"; }
int BuildSite(const ProjectSettings&, const WordProcessorFactory&, const BuildProgress&) { return 0; }
} // namespace leafsmith
