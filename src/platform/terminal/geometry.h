#pragma once
// Screen positions and rectangles in character cells. A rectangle runs from its top-left corner a
// (included) to its bottom-right corner b (excluded), so its size is b - a.
#include <algorithm>

namespace vermol {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Rect {
  Point a;
  Point b;

  Rect() = default;
  Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  Rect(Point topLeft, Point bottomRight) : a(topLeft), b(bottomRight) {}
  friend bool operator==(const Rect&, const Rect&) = default;

  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
  Point Size() const { return {b.x - a.x, b.y - a.y}; }
  bool Empty() const { return a.x >= b.x || a.y >= b.y; }
  bool Contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

  // Shifts the rectangle by (dx, dy).
  Rect& Move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; return *this; }
  // Widens the rectangle by dx on the left and on the right, dy at the top and at the bottom
  // (negative values shrink it).
  Rect& Grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; return *this; }
  // Keeps only the part shared with r (may become empty).
  Rect& Intersect(const Rect& r) {
    a.x = std::max(a.x, r.a.x); a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x); b.y = std::min(b.y, r.b.y);
    return *this;
  }
  // Grows to cover r as well.
  Rect& Union(const Rect& r) {
    a.x = std::min(a.x, r.a.x); a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x); b.y = std::max(b.y, r.b.y);
    return *this;
  }
};

}  // namespace vermol
