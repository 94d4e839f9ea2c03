/*
 * Plain point, size and rectangle values in doubles, zero by default, compared member by member
 * with defaulted equality.
 */
#pragma once

namespace uikit {

struct CGPoint {
  double x = 0, y = 0;
  friend bool operator==(const CGPoint&, const CGPoint&) = default;
};
struct CGSize {
  double width = 0, height = 0;
  friend bool operator==(const CGSize&, const CGSize&) = default;
};
struct CGRect {
  CGPoint origin;
  CGSize size;
  friend bool operator==(const CGRect&, const CGRect&) = default;
};

}  // namespace uikit
