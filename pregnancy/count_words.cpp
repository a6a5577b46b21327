/*
 * Fills a number into the singular wording for exactly 1 and into the plural otherwise, so 0 reads
 * "0 weeks".
 */
#include "pregnancy/count_words.hpp"

#include "scene/wording.hpp"

namespace {

std::string counted(int n, const std::string& one, const std::string& many) {
  return scene::filled(n == 1 ? one : many, {{"n", std::to_string(n)}});
}

}  // namespace

std::string CountWords::of_weeks(int n) const { return counted(n, week, weeks); }

std::string CountWords::of_days(int n) const { return counted(n, day, days); }
