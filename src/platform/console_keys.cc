#include "platform/console_keys.h"

namespace quorvane {
namespace {

// Virtual key codes of the keys that yield no character but still count.
constexpr std::uint16_t kPageUp = 0x21;  // Page Up, Page Down, End, Home, the arrows
constexpr std::uint16_t kArrowDown = 0x28;
constexpr std::uint16_t kInsert = 0x2D;
constexpr std::uint16_t kDelete = 0x2E;
constexpr std::uint16_t kF1 = 0x70;
constexpr std::uint16_t kF24 = 0x87;

}  // namespace

bool KeyEndsWait(const ConsoleKey& key) {
  if (!key.down) return false;
  if (key.character != 0) return true;
  const std::uint16_t vk = key.virtualKey;
  return (vk >= kPageUp && vk <= kArrowDown) || vk == kInsert || vk == kDelete || (vk >= kF1 && vk <= kF24);
}

}  // namespace quorvane
