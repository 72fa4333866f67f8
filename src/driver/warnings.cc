/*
 * Keeps distinct warning texts in the order they came and prints only those added since the last
 * print.
 */
#include "driver/warnings.h"

#include <algorithm>

#include "platform/console.h"

namespace quorvane {

void Warnings::Add(const std::string& text) {
  if (std::find(said_.begin(), said_.end(), text) != said_.end()) return;
  said_.push_back(text);
}

void Warnings::Print(Console& console) {
  for (; printed_ < said_.size(); ++printed_) Printf(console, "Warning: %s\n", said_[printed_].c_str());
}

}  // namespace quorvane
