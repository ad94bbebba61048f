#include "project/ProjectFile.h"
namespace leafsmith {
void SaveProject(const ProjectSettings&, const std::string&) {}
bool LoadProject(const std::string&, ProjectSettings&) { return false; }
std::string EncodeLineBreaks(const std::string& t) { return t; }
std::string DecodeLineBreaks(const std::string& t) { return t; }
} // namespace leafsmith
