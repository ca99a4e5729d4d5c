#include "platform/render/triangle_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace playrooms {

namespace {

// A value interpolated across the triangle: v(x, y) = at0 + dx * x + dy * y.
struct Plane {
  float at0 = 0, dx = 0, dy = 0;
  float at(float x, float y) const { return at0 + dx * x + dy * y; }
};

Plane planeOf(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, float va, float vb, float vc,
              float area) {
  // Solved from the three vertices (Cramer's rule); `area` is the doubled signed area.
  Plane p;
  p.dx = ((vb - va) * (c.y - a.y) - (vc - va) * (b.y - a.y)) / area;
  p.dy = ((vc - va) * (b.x - a.x) - (vb - va) * (c.x - a.x)) / area;
  p.at0 = va - p.dx * a.x - p.dy * a.y;
  return p;
}

// Vertices snap to 1/256 pixel so that edge tests are exact integers: two triangles sharing an
// edge then agree on every pixel centre along it.
constexpr int kSubBits = 8;
constexpr float kSub = 1 << kSubBits;
constexpr float kMaxCoord = 1 << 22;  // pixels; keeps the products inside 64 bits

struct Snapped {
  int64_t x, y;
  explicit Snapped(const RasterVertex& v)
      : x(std::llround(clampf(v.x, -kMaxCoord, kMaxCoord) * kSub)),
        y(std::llround(clampf(v.y, -kMaxCoord, kMaxCoord) * kSub)) {}
};

// Edge function of a → b at p; positive inside a triangle wound a, b, c with positive area.
struct Edge {
  int64_t x0, y0, ex, ey;
  bool owns0;  // whether pixel centres exactly on the edge are drawn (w == 0 counts inside)
  Edge(Snapped a, Snapped b) : x0(a.x), y0(a.y), ex(b.x - a.x), ey(b.y - a.y) {
    // Of two triangles sharing an edge, one walks it as (ex, ey), the other as (-ex, -ey):
    // exactly one of them owns it.
    owns0 = ey > 0 || (ey == 0 && ex < 0);
  }
  int64_t at(int64_t x, int64_t y) const { return ex * (y - y0) - ey * (x - x0); }
};

// Rounded x / 255 for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
inline uint32_t mul255(uint32_t a, uint32_t b) { return div255(a * b); }

inline uint8_t toByte(float v) { return static_cast<uint8_t>(clampf(v, 0, 1) * 255.0f + 0.5f); }

}  // namespace

void fillTriangle(SDL_Surface* target, const RasterVertex& a, const RasterVertex& b0, const RasterVertex& c0,
                  const RasterTexture* texture) {
  if (!std::isfinite(a.x + a.y + b0.x + b0.y + c0.x + c0.y)) return;
  const RasterVertex* pb = &b0;
  const RasterVertex* pc = &c0;
  Snapped sa(a), sb(b0), sc(c0);
  int64_t area2 = (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
  if (area2 == 0) return;  // degenerate: an edge-on card draws nothing
  if (area2 < 0) {
    std::swap(pb, pc);  // mirrored drawings wind the other way
    std::swap(sb, sc);
  }
  const RasterVertex& b = *pb;
  const RasterVertex& c = *pc;
  float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (area == 0) return;

  int w = target->w, h = target->h;
  float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  // Pixels whose centre (x + 0.5) can lie inside.
  int x0 = std::max(0, static_cast<int>(std::floor(minX - 0.5f)));
  int x1 = std::min(w - 1, static_cast<int>(std::ceil(maxX - 0.5f)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY - 0.5f)));
  int y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY - 0.5f)));
  if (x0 > x1 || y0 > y1) return;

  Edge e0(sb, sc), e1(sc, sa), e2(sa, sb);

  bool textured = texture && texture->pixels && texture->width > 0 && texture->height > 0;
  Plane pu, pv;
  if (textured) {
    pu = planeOf(a, b, c, a.u * texture->width, b.u * texture->width, c.u * texture->width, area);
    pv = planeOf(a, b, c, a.v * texture->height, b.v * texture->height, c.v * texture->height, area);
  }
  bool uniform = a.color == b.color && b.color == c.color;
  Plane pr, pg, pbl, pa;
  if (!uniform) {
    pr = planeOf(a, b, c, a.color.r, b.color.r, c.color.r, area);
    pg = planeOf(a, b, c, a.color.g, b.color.g, c.color.g, area);
    pbl = planeOf(a, b, c, a.color.b, b.color.b, c.color.b, area);
    pa = planeOf(a, b, c, a.color.a, b.color.a, c.color.a, area);
  }
  uint32_t cr = toByte(a.color.r), cg = toByte(a.color.g), cb = toByte(a.color.b), ca = toByte(a.color.a);

  const int64_t step = int64_t{1} << kSubBits, half = step / 2;
  const Edge* edges[3] = {&e0, &e1, &e2};
  const bool opaqueWhite = uniform && cr == 255 && cg == 255 && cb == 255 && ca == 255;
  for (int y = y0; y <= y1; ++y) {
    // The row's span, solved exactly from the three integer edge functions.
    int64_t sy = (int64_t{y} << kSubBits) + half, sx = (int64_t{x0} << kSubBits) + half;
    int64_t kMin = 0, kMax = x1 - x0;
    for (const Edge* e : edges) {
      int64_t w = e->at(sx, sy), s = e->ey * step, t = e->owns0 ? 0 : 1;  // inside: w - s*k >= t
      if (s == 0) {
        if (w < t) kMax = -1;
      } else if (s > 0) {
        kMax = w < t ? -1 : std::min(kMax, (w - t) / s);
      } else if (t - w > 0) {
        kMin = std::max(kMin, (t - w + (-s) - 1) / (-s));
      }
    }
    if (kMin > kMax) continue;
    int xa = x0 + static_cast<int>(kMin), xb = x0 + static_cast<int>(kMax);

    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
    float py = y + 0.5f, px = xa + 0.5f;
    float u = textured ? pu.at(px, py) : 0, v = textured ? pv.at(px, py) : 0;
    for (int x = xa; x <= xb; ++x, u += pu.dx, v += pv.dx) {
      uint32_t sr = 255, sg = 255, sb = 255, sa = 255;
      if (textured) {
        // Truncation is floor here: anything below 0 clamps to texel 0 anyway.
        int tx = static_cast<int>(u), ty = static_cast<int>(v);
        tx = tx < 0 ? 0 : (tx >= texture->width ? texture->width - 1 : tx);
        ty = ty < 0 ? 0 : (ty >= texture->height ? texture->height - 1 : ty);
        uint32_t t = texture->pixels[ty * texture->pitch + tx];
        sa = t >> 24;
        if (sa == 0) continue;
        sr = t >> 16 & 255;
        sg = t >> 8 & 255;
        sb = t & 255;
      }
      if (!opaqueWhite) {
        if (!uniform) {
          float fx = x + 0.5f;
          cr = toByte(pr.at(fx, py));
          cg = toByte(pg.at(fx, py));
          cb = toByte(pbl.at(fx, py));
          ca = toByte(pa.at(fx, py));
        }
        sr = mul255(sr, cr);
        sg = mul255(sg, cg);
        sb = mul255(sb, cb);
        sa = mul255(sa, ca);
        if (sa == 0) continue;
      }
      uint32_t& d = row[x];
      if (sa == 255) {
        d = 0xFF000000u | sr << 16 | sg << 8 | sb;
        continue;
      }
      uint32_t inv = 255 - sa;
      uint32_t dr = d >> 16 & 255, dg = d >> 8 & 255, db = d & 255, da = d >> 24;
      dr = div255(sr * sa + dr * inv);
      dg = div255(sg * sa + dg * inv);
      db = div255(sb * sa + db * inv);
      da = sa + mul255(da, inv);
      d = da << 24 | dr << 16 | dg << 8 | db;
    }
  }
}

}  // namespace playrooms
