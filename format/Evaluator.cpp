// Placeholder: the evaluator is being written.
#include "format/Evaluator.h"

CardBytes ReadTestData(const std::string&) { return {}; }
std::string EvaluatePreview(const std::string&, const std::string&, const std::string&, const std::string&) { return {}; }
bool TestDataKeyAllowed(char16_t) { return true; }
