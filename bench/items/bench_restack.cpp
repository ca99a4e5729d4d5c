// The "restack" workload: K = 1, 10, 100 touching items stacked in a column; 10,000 steps, each
// swapping the heights of neighbours i and i+1 (i = range(K - 1), seed 4242; no swap when K = 1),
// then restacking all K by height.
//
// The column: 0.5 x 0.5 unit boxes, 0.5 units apart, centred on x = 20 from y = 0.25 up, so each
// box touches the one above and the one below (touching counts as overlapping) and no other. The
// restack is the depth ordering of the game's ground items: ChangeMySortingOrderAccordingToWorld
// on the column's first item gathers every item touching it through a chain of overlaps, then
// orders them by height. Neighbours i and i+1 are the items at height slots i and i+1 (counted
// from the bottom); every swap keeps the set of heights, so the column stays one chain.
//
//   restack_k1, restack_k10, restack_k100   us per step, swap included
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench_room.h"

using namespace playrooms;
using namespace playrooms::bench;

namespace {

constexpr int kSteps = 10000;
constexpr float kSpacing = 0.5f;

double restackStep(int k) {
  Room room;
  std::vector<Interactable*> column;
  for (int i = 0; i < k; ++i)
    column.push_back(&room.item("Item" + std::to_string(i), {20, kBox / 2 + kSpacing * i, 0}));
  room.frames(2);  // awake, start, colliders live

  Lcg rng{4242};
  std::vector<Interactable*> bySlot = column;  // the item at each height slot, bottom first
  auto step = [&] {
    if (k > 1) {
      int i = rng.range(k - 1);
      Node& a = bySlot[i]->node();
      Node& b = bySlot[i + 1]->node();
      Vec3 pa = a.position(), pb = b.position();
      std::swap(pa.y, pb.y);
      a.setPosition(pa);
      b.setPosition(pb);
      std::swap(bySlot[i], bySlot[i + 1]);
    }
    column.front()->ChangeMySortingOrderAccordingToWorld();
  };

  // The orders start all equal: one restack must make them follow the heights.
  column.front()->ChangeMySortingOrderAccordingToWorld();
  require(ordersFollowHeights(column), "restack_k" + std::to_string(k) + ": orders follow heights at the start");

  auto start = Clock::now();
  for (int s = 0; s < kSteps; ++s) step();
  double us = microsSince(start) / kSteps;
  require(ordersFollowHeights(column), "restack_k" + std::to_string(k) + ": orders follow heights at the end");
  return us;
}

}  // namespace

int main() {
  setUpProcess();
  for (int k : {1, 10, 100}) std::printf("restack_k%d: %.3f us\n", k, restackStep(k));
  return 0;
}
