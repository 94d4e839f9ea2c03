#include "runtime/javascript_prelude.h"

namespace runtime {

// ES5: the engine (Duktape) runs ECMAScript 5.1.
const char* const kJavaScriptPrelude = R"JS(
(function (global, native) {
  'use strict';
  var hasOwn = Object.prototype.hasOwnProperty;
  var slice = Array.prototype.slice;

  function hide(object, name, value) {
    Object.defineProperty(object, name, { value: value, enumerable: false, writable: false,
                                          configurable: false });
  }
  function removeEntry(list, entry) {
    var index = list.indexOf(entry);
    if (index >= 0) list.splice(index, 1);
  }
  function callEach(entries, argument) {
    var current = entries.slice();
    for (var i = 0; i < current.length; i++) current[i].listener(argument);
  }

  // console: strings as they are, other values as JSON.
  function formatValue(value) {
    if (typeof value === 'string') return value;
    if (value === undefined) return 'undefined';
    if (typeof value === 'function') return '[Function' + (value.name ? ' ' + value.name : '') + ']';
    if (value instanceof Error) return String(value);
    try {
      var text = JSON.stringify(value);
      if (text !== undefined) return text;
    } catch (e) {
      // A cyclic structure: fall through to its plain form.
    }
    try {
      return String(value);
    } catch (e) {
      return Object.prototype.toString.call(value);
    }
  }
  function logger(level) {
    return function () {
      var parts = [];
      for (var i = 0; i < arguments.length; i++) parts.push(formatValue(arguments[i]));
      native.log(level, parts.join(' '));
    };
  }
  var console = { log: logger('log'), info: logger('info'), warn: logger('warn'),
                  error: logger('error') };

  // Elements: h(type, props, ...children); a type is a kind name or a function of props.
  var elementMarker = {};
  function appendFlattened(list, out) {
    for (var i = 0; i < list.length; i++) {
      if (Array.isArray(list[i])) appendFlattened(list[i], out);
      else out.push(list[i]);
    }
  }
  function h(type, props) {
    if (typeof type !== 'string' && typeof type !== 'function') {
      throw new TypeError('h: an element type is a kind name or a function, not ' + formatValue(type));
    }
    var merged = {};
    if (props !== null && props !== undefined) {
      for (var key in props) if (hasOwn.call(props, key)) merged[key] = props[key];
    }
    if (arguments.length > 2) {
      var children = [];
      appendFlattened(slice.call(arguments, 2), children);
      merged.children = children;
    }
    return { $$element: elementMarker, type: type, props: merged };
  }
  function isElement(node) {
    return node !== null && typeof node === 'object' && node.$$element === elementMarker;
  }
  function isEmpty(node) {
    return node === null || node === undefined || typeof node === 'boolean';
  }

  // Kinds that render to native views: View, Text and the views of registered modules.
  var viewKinds = { View: true, Text: true };
  function textOf(node) {
    if (isEmpty(node)) return '';
    if (typeof node === 'string' || typeof node === 'number') return String(node);
    if (Array.isArray(node)) {
      var text = '';
      for (var i = 0; i < node.length; i++) text += textOf(node[i]);
      return text;
    }
    if (isElement(node) && typeof node.type === 'function') return textOf(node.type(node.props));
    if (isElement(node) && node.type === 'Text') return textOf(node.props.children);
    throw new Error('Only text can be placed inside a Text element, not ' + formatValue(node));
  }
  function renderNode(node, out) {
    if (isEmpty(node)) return;
    if (Array.isArray(node)) {
      for (var i = 0; i < node.length; i++) renderNode(node[i], out);
      return;
    }
    if (typeof node === 'string' || typeof node === 'number') {
      out.push({ type: 'Text', text: String(node) });
      return;
    }
    if (!isElement(node)) throw new Error('Not an element: ' + formatValue(node));
    if (typeof node.type === 'function') {
      renderNode(node.type(node.props), out);
      return;
    }
    if (node.type === 'Text') {
      out.push({ type: 'Text', text: textOf(node.props.children) });
      return;
    }
    if (!hasOwn.call(viewKinds, node.type)) {
      throw new Error('Unknown element type "' + node.type + '"');
    }
    var children = [];
    renderNode(node.props.children, children);
    out.push({ type: node.type, children: children });
  }

  // AppRegistry: the roots the bundle registers, and the one that is mounted.
  var components = {};
  var mounted = null;
  var AppRegistry = {
    registerComponent: function (name, component) {
      if (typeof name !== 'string') {
        throw new TypeError('AppRegistry.registerComponent: the name must be a string');
      }
      if (typeof component !== 'function') {
        throw new TypeError('AppRegistry.registerComponent: the component of "' + name +
                            '" must be a function of props');
      }
      components[name] = component;
      return name;
    },
    requestRender: function () { native.requestRender(); }
  };
  function render() {
    if (mounted === null) return null;
    var out = [];
    renderNode(mounted.component(mounted.props), out);
    return JSON.stringify(out);
  }
  function runApplication(name, propsJSON) {
    if (!hasOwn.call(components, name)) {
      throw new Error('Invariant Violation: "' + name + '" has not been registered. ' +
                      'The bundle must call AppRegistry.registerComponent("' + name + '", component).');
    }
    mounted = { component: components[name], props: JSON.parse(propsJSON) };
    return render();
  }

  // Linking: opened URLs.
  var urlListeners = [];
  var Linking = {
    addEventListener: function (type, listener) {
      if (type !== 'url') {
        throw new Error('Linking.addEventListener: unknown event "' + type + '" (only "url" is sent)');
      }
      if (typeof listener !== 'function') {
        throw new TypeError('Linking.addEventListener: the listener must be a function');
      }
      var entry = { listener: listener };
      urlListeners.push(entry);
      return { remove: function () { removeEntry(urlListeners, entry); } };
    },
    getInitialURL: function () { return native.initialURL; }
  };
  function emitURL(url) { callEach(urlListeners, { url: url }); }

  // NativeModules: one object per registered module, its functions called synchronously.
  var NativeModules = {};
  var reservedNames = { definitions: true, addListener: true };
  var installedNames = [];
  var moduleListeners = {};
  function callModule(moduleName, functionName, args) {
    var reply = JSON.parse(native.callModule(moduleName, functionName, JSON.stringify(args)));
    if (reply.ok) return reply.value;
    var error = new Error(reply.message);
    error.code = reply.code;
    throw error;
  }
  function moduleFunction(moduleName, functionName) {
    return function () { return callModule(moduleName, functionName, slice.call(arguments)); };
  }
  function listenerKey(moduleName, eventName) { return JSON.stringify([moduleName, eventName]); }
  hide(NativeModules, 'definitions', function () { return JSON.parse(native.definitions()); });
  hide(NativeModules, 'addListener', function (moduleName, eventName, listener) {
    if (typeof listener !== 'function') {
      throw new TypeError('NativeModules.addListener: the listener must be a function');
    }
    var key = listenerKey(String(moduleName), String(eventName));
    if (!hasOwn.call(moduleListeners, key)) moduleListeners[key] = [];
    var list = moduleListeners[key];
    var entry = { listener: listener };
    list.push(entry);
    return { remove: function () { removeEntry(list, entry); } };
  });
  function installModules(definitionsJSON) {
    var definitions = JSON.parse(definitionsJSON);
    var i, j;
    for (i = 0; i < installedNames.length; i++) delete NativeModules[installedNames[i]];
    installedNames = [];
    viewKinds = { View: true, Text: true };
    for (i = 0; i < definitions.length; i++) {
      var definition = definitions[i];
      if (hasOwn.call(reservedNames, definition.name)) {
        console.warn('NativeModules: the module "' + definition.name +
                     '" has a reserved name and is not installed');
        continue;
      }
      var module = {};
      for (j = 0; j < definition.functions.length; j++) {
        module[definition.functions[j]] = moduleFunction(definition.name, definition.functions[j]);
      }
      NativeModules[definition.name] = module;
      installedNames.push(definition.name);
      for (j = 0; j < definition.views.length; j++) viewKinds[definition.views[j]] = true;
    }
  }
  function emitModuleEvent(moduleName, eventName, bodyJSON) {
    var key = listenerKey(moduleName, eventName);
    if (hasOwn.call(moduleListeners, key)) callEach(moduleListeners[key], JSON.parse(bodyJSON));
  }

  hide(global, '__quillstep', {
    installModules: installModules,
    runApplication: runApplication,
    render: render,
    emitURL: emitURL,
    emitModuleEvent: emitModuleEvent
  });
  global.console = console;
  global.h = h;
  global.AppRegistry = AppRegistry;
  global.Linking = Linking;
  global.NativeModules = NativeModules;
})(this, __native);
delete this.__native;
)JS";

}  // namespace runtime
