// The floor of a launch: a bare Duktape runner that evaluates a bundle with the smallest
// shim the sample bundle runs on (console.log, h, AppRegistry, Linking, NativeModules),
// renders the root "main" and prints its tree after the app's "=== main rendered ===" line.
// launch_ratio_bench times the app against it. Plain C on purpose: no C++ runtime to load.
//
// Usage: runner_floor BUNDLE
#include <duktape.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kShim = R"JS(
var console = { log: function () {
  __print(Array.prototype.slice.call(arguments).map(String).join(' '));
} };
function h(type, props) {
  return { type: type, props: props || {}, children: Array.prototype.slice.call(arguments, 2) };
}
var __components = {};
var AppRegistry = {
  registerComponent: function (name, component) { __components[name] = component; },
  requestRender: function () {}
};
var Linking = { getInitialURL: function () { return null; }, addEventListener: function () {} };
var NativeModules = { definitions: function () { return []; } };
function __render(name) {
  var lines = [];
  function walk(node, depth) {
    if (typeof node.type === 'function') return walk(node.type(node.props), depth);
    var pad = new Array(depth + 1).join('   | ');
    var text = node.type === 'Text' ? ' "' + node.children.join('') + '"' : '';
    lines.push(pad + '<' + node.type + text + '>');
    if (node.type !== 'Text') node.children.forEach(function (c) { walk(c, depth + 1); });
  }
  walk(__components[name]({}), 0);
  return lines.join('\n');
}
)JS";

duk_ret_t print(duk_context* ctx) {
  fprintf(stderr, "%s\n", duk_safe_to_string(ctx, 0));
  return 0;
}

// The whole file at path, read once into a buffer of its size.
char* readFile(const char* path, size_t* length) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) return nullptr;
  char* bytes = static_cast<char*>(malloc(static_cast<size_t>(info.st_size) + 1));
  size_t got = 0;
  while (bytes && got < static_cast<size_t>(info.st_size)) {
    const ssize_t n = read(fd, bytes + got, static_cast<size_t>(info.st_size) - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  *length = got;
  return bytes;
}

bool evaluate(duk_context* ctx, const char* source, size_t length, const char* fileName) {
  duk_push_string(ctx, fileName);
  if (duk_pcompile_lstring_filename(ctx, 0, source, length) != 0 || duk_pcall(ctx, 0) != 0) {
    fprintf(stderr, "%s: %s\n", fileName, duk_safe_to_string(ctx, -1));
    return false;
  }
  duk_pop(ctx);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s BUNDLE\n", argv[0]);
    return 2;
  }
  size_t length = 0;
  char* bundle = readFile(argv[1], &length);
  if (!bundle) {
    perror(argv[1]);
    return 1;
  }
  duk_context* ctx = duk_create_heap_default();
  duk_push_c_function(ctx, print, 1);
  duk_put_global_string(ctx, "__print");
  if (!evaluate(ctx, kShim, strlen(kShim), "shim.js") || !evaluate(ctx, bundle, length, argv[1])) {
    return 1;
  }
  free(bundle);
  duk_get_global_string(ctx, "__render");
  duk_push_string(ctx, "main");
  if (duk_pcall(ctx, 1) != 0) {
    fprintf(stderr, "render: %s\n", duk_safe_to_string(ctx, -1));
    return 1;
  }
  printf("=== main rendered ===\n%s\n", duk_get_string(ctx, -1));
  fflush(stdout);
  duk_destroy_heap(ctx);
  return 0;
}
