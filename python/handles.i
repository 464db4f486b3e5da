/* Script handles of API objects: liveness checks and object lists.
 *
 * Every handle the binding makes for an API object it does not own records
 * the object's identity (Handles.h). Every conversion of a handle back into
 * a native pointer checks it first, so a handle whose object was released
 * raises ReferenceError:
 *
 *   in method 'LoadspringServer_InterfaceNamesGet', argument 1 of type 'API::LoadspringServer const *'
 *   refers to an API object that has been released (its owner destroyed it)
 *
 * instead of reaching freed memory. A valid handle costs two hash lookups
 * (the handle's identity and LeakChecker::IsAlive).
 *
 * How it is wired into the generated code:
 *  - pointer and reference results go through LsNewPointerObj (the out
 *    typemaps below), which records the identity of tracked objects;
 *  - SWIG_ConvertPtr / SWIG_ConvertPtrAndOwn are redirected to
 *    LsConvertPtr, which refuses released handles with the error code
 *    LS_SWIG_RELEASED_ERROR;
 *  - SWIG_Error turns that code into ReferenceError with the wrapper's own
 *    "in method ..., argument N of type ..." text in front;
 *  - the overload dispatch reports a released argument the same way
 *    instead of "Wrong number or type of arguments";
 *  - the handle type's deallocator forgets the handle's identity.
 *
 * Object lists (%ls_object_list) hold ObjectHandle<T> elements, so that a
 * list taken before a release (the users before the next UsersGet) still
 * knows which entries are gone.
 */

%runtime %{
#include <string>

#include "Handles.h"

/* Conversion result of a handle whose API object was released. */
#define LS_SWIG_RELEASED_ERROR (-150)

static destructor ls_swig_object_dealloc = 0;

/* Deallocator of the handle type: forgets the identity, then SWIG's own. */
SWIGINTERN void LsSwigObjectDealloc(PyObject *object) {
  loadspring::python::HandleRegistry::Instance().Forget(object);
  ls_swig_object_dealloc(object);
}

SWIGINTERN void LsInstallHandleDealloc(void) {
  PyTypeObject *type = SwigPyObject_type();
  if (type->tp_dealloc != LsSwigObjectDealloc) {
    ls_swig_object_dealloc = type->tp_dealloc;
    type->tp_dealloc = LsSwigObjectDealloc;
  }
}

/* SWIG_ConvertPtrAndOwn with the liveness check in front. A released handle
 * that would otherwise match the requested type gives LS_SWIG_RELEASED_ERROR;
 * one of another type gives the ordinary type mismatch. The pointer of a
 * released handle is never cast or returned. */
SWIGINTERN int LsConvertPtr(PyObject *obj, void **ptr, swig_type_info *ty, int flags, int *own) {
  loadspring::python::HandleRegistry &registry = loadspring::python::HandleRegistry::Instance();
  SwigPyObject *sobj = (obj && obj != Py_None) ? SWIG_Python_GetSwigThis(obj) : 0;
  if (sobj) {
    const loadspring::python::ObjectIdentity *identity = registry.Find((PyObject *)sobj);
    if (identity && !identity->Alive()) {
      if (own) *own = 0;
      if (!ty || sobj->ty == ty || SWIG_TypeCheckStruct(sobj->ty, ty)) {
        registry.NoteConversion(true);
        return LS_SWIG_RELEASED_ERROR;
      }
      registry.NoteConversion(false);
      return SWIG_ERROR;
    }
  }
  registry.NoteConversion(false);
  return SWIG_Python_ConvertPtrAndOwn(sobj ? (PyObject *)sobj : obj, ptr, ty, flags, own);
}

#undef SWIG_ConvertPtr
#define SWIG_ConvertPtr(obj, pptr, type, flags) LsConvertPtr(obj, pptr, type, flags, 0)
#undef SWIG_ConvertPtrAndOwn
#define SWIG_ConvertPtrAndOwn(obj, pptr, type, flags, own) LsConvertPtr(obj, pptr, type, flags, own)

/* SWIG_Error with the released-handle code. */
SWIGINTERN void LsSetErrorMsg(int code, const char *msg) {
  if (code == LS_SWIG_RELEASED_ERROR) {
    PyErr_Format(PyExc_ReferenceError, "%s %s", msg, loadspring::python::ReleasedObjectText());
  } else {
    SWIG_Python_SetErrorMsg(SWIG_Python_ErrorType(code), msg);
  }
}

#undef SWIG_Error
#define SWIG_Error(code, msg) LsSetErrorMsg(code, msg)

/* The overload dispatch's failure: when the last candidate failed on a
 * released handle, say so. */
SWIGINTERN void LsRaiseOrModifyTypeError(const char *message) {
  if (loadspring::python::HandleRegistry::Instance().LastConversionReleased()) {
    std::string text(message);
    std::string::size_type open = text.find('\'');
    std::string::size_type close = open == std::string::npos ? open : text.find('\'', open + 1);
    std::string name = close == std::string::npos ? std::string("?") : text.substr(open + 1, close - open - 1);
    PyErr_Format(PyExc_ReferenceError, "in overloaded function '%s', an argument %s", name.c_str(),
                 loadspring::python::ReleasedObjectText());
    return;
  }
  SWIG_Python_RaiseOrModifyTypeError(message);
}

#define SWIG_Python_RaiseOrModifyTypeError LsRaiseOrModifyTypeError

/* A handle for `object`, as SWIG_NewPointerObj makes it; a handle that the
 * module does not own records the identity of the object. */
template <class T>
SWIGINTERN PyObject *LsNewPointerObj(T *object, swig_type_info *type, int flags) {
  PyObject *result = SWIG_Python_NewPointerObj(NULL, const_cast<void *>(static_cast<const void *>(object)), type, flags);
  if (result && object && !(flags & SWIG_POINTER_OWN)) {
    const loadspring::python::ObjectIdentity identity = loadspring::python::IdentityOf(object);
    if (identity.Tracked()) {
      SwigPyObject *sobj = SWIG_Python_GetSwigThis(result);
      if (sobj) loadspring::python::HandleRegistry::Instance().Track((PyObject *)sobj, identity);
    }
  }
  return result;
}

/* A handle with an identity recorded earlier (an object list entry); the
 * object may be gone, and is not touched. */
SWIGINTERN PyObject *LsNewKnownPointerObj(void *object, swig_type_info *type,
                                          const loadspring::python::ObjectIdentity &identity) {
  if (!object) return SWIG_Py_Void();
  PyObject *result = SWIG_Python_NewPointerObj(NULL, object, type, 0);
  if (result && identity.Tracked()) {
    SwigPyObject *sobj = SWIG_Python_GetSwigThis(result);
    if (sobj) loadspring::python::HandleRegistry::Instance().Track((PyObject *)sobj, identity);
  }
  return result;
}
%}

%init %{
  LsInstallHandleDealloc();
%}

%typemap(out, noblock=1) SWIGTYPE *, SWIGTYPE &, SWIGTYPE && {
  %set_output(LsNewPointerObj($1, $descriptor, $owner | %newpointer_flags));
}
%typemap(out, noblock=1) SWIGTYPE *const& {
  %set_output(LsNewPointerObj(*$1, $*descriptor, $owner | %newpointer_flags));
}

/* ------------------------------------------------------------------------
 * Object lists
 *
 * %ls_object_list(UserList, API::User) exposes
 * std::vector<ObjectHandle<API::User>> as UserList: a sequence whose elements
 * are User handles. API functions returning std::vector<API::User*> (by value
 * or by reference) return a new UserList owned by the script; functions
 * taking one accept a UserList or any sequence of User handles, and refuse
 * released entries and None. The typemaps apply to the declarations that
 * follow, so a list comes before the areas that hand it out (loadspring.i
 * says where). Scripts construct lists: the list's constructors are wrapped
 * although the areas wrap none of theirs.
 * ------------------------------------------------------------------------ */

%include <std_vector.i>

%fragment("LsObjectHandleTraits", "header", fragment="StdTraits") %{
namespace loadspring {
namespace python {
/* The descriptor of T *, by name; specialised per element type. */
template <class T> struct ObjectListElement;
}  // namespace python
}  // namespace loadspring

namespace swig {
template <class T> struct traits<loadspring::python::ObjectHandle<T> > {
  typedef value_category category;
  static const char *type_name() { return loadspring::python::ObjectListElement<T>::name(); }
};

template <class T> struct traits_asval<loadspring::python::ObjectHandle<T> > {
  typedef loadspring::python::ObjectHandle<T> value_type;
  static int asval(PyObject *obj, value_type *val) {
    swig_type_info *descriptor = loadspring::python::ObjectListElement<T>::descriptor();
    if (!descriptor) return SWIG_ERROR;
    SwigPyObject *sobj = (obj && obj != Py_None) ? SWIG_Python_GetSwigThis(obj) : 0;
    const loadspring::python::ObjectIdentity *known =
        sobj ? loadspring::python::HandleRegistry::Instance().Find((PyObject *)sobj) : 0;
    if (known && !known->Alive()) {
      /* A released handle stays what it is: the list keeps it, and any use
       * of the entry is refused. Its pointer is neither cast nor touched. */
      if (sobj->ty != descriptor) return SWIG_ERROR;
      if (val) *val = value_type(static_cast<T *>(sobj->ptr), *known);
      return SWIG_OK;
    }
    void *pointer = 0;
    int res = SWIG_ConvertPtr(obj, val ? &pointer : 0, descriptor, 0);
    if (!SWIG_IsOK(res)) return res;
    if (val) {
      T *object = static_cast<T *>(pointer);
      *val = known ? value_type(object, *known) : value_type(object);
    }
    return res;
  }
};

template <class T> struct traits_from<loadspring::python::ObjectHandle<T> > {
  static PyObject *from(const loadspring::python::ObjectHandle<T> &handle) {
    return LsNewKnownPointerObj(const_cast<void *>(static_cast<const void *>(handle.object)),
                                loadspring::python::ObjectListElement<T>::descriptor(), handle.identity);
  }
};
}  // namespace swig

namespace loadspring {
namespace python {

/* A new owned list of handles for a list the API returned (its objects are alive). */
template <class T>
PyObject *LsObjectListFrom(const std::vector<T *> &objects, swig_type_info *listType) {
  std::vector<ObjectHandle<T> > *list = new std::vector<ObjectHandle<T> >();
  list->reserve(objects.size());
  for (T *object : objects) list->push_back(ObjectHandle<T>(object));
  return SWIG_Python_NewPointerObj(NULL, list, listType, SWIG_POINTER_OWN);
}

/* The native list for an argument: a list of handles or a sequence of
 * handles; every entry must be alive. Sets the Python error and returns
 * false otherwise. */
template <class T>
bool LsObjectListAs(PyObject *input, std::vector<T *> &objects, const char *function, int argument,
                    const char *parameterType) {
  std::vector<ObjectHandle<T> > *list = 0;
  int res = swig::asptr(input, &list);
  if (!SWIG_IsOK(res) || !list) {
    if (!PyErr_Occurred() || PyErr_ExceptionMatches(PyExc_TypeError)) {
      PyErr_Clear();
      PyErr_Format(PyExc_TypeError, "in method '%s', argument %d of type '%s'", function, argument, parameterType);
    }
    return false;
  }
  objects.clear();
  objects.reserve(list->size());
  enum { kFine, kNull, kReleased } verdict = kFine;
  std::size_t index = 0;
  for (; index < list->size(); ++index) {
    const ObjectHandle<T> &entry = (*list)[index];
    if (!entry.object) {
      verdict = kNull;
      break;
    }
    if (!entry.Alive()) {
      verdict = kReleased;
      break;
    }
    objects.push_back(entry.object);
  }
  if (SWIG_IsNewObj(res)) delete list;
  if (verdict == kNull) {
    PyErr_Format(PyExc_ValueError, "invalid null reference in method '%s', argument %d of type '%s': entry %zu is None",
                 function, argument, parameterType, index);
  } else if (verdict == kReleased) {
    PyErr_Format(PyExc_ReferenceError, "in method '%s', argument %d of type '%s': entry %zu %s", function,
                 argument, parameterType, index, ReleasedObjectText());
  }
  return verdict == kFine;
}

}  // namespace python
}  // namespace loadspring
%}

%fragment("LsObjectHandleTraits");

%define %ls_object_list(NAME, TYPE)
%{
namespace loadspring {
namespace python {
template <> struct ObjectListElement< TYPE > {
  static const char *name() { return #TYPE " *"; }
  static swig_type_info *descriptor() {
    static swig_type_info *info = SWIG_TypeQuery(#TYPE " *");
    return info;
  }
};
}  // namespace python
}  // namespace loadspring
%}
%fragment(SWIG_Traits_frag(loadspring::python::ObjectHandle< TYPE >), "header", fragment="LsObjectHandleTraits") {}
%typemap_traits(SWIG_TYPECHECK_POINTER, loadspring::python::ObjectHandle< TYPE >)
%feature("docstring") std::vector< loadspring::python::ObjectHandle< TYPE > >
"A list of API objects, as the methods that return a list of them hand it out
(a new list, owned by the script; for example `LoadspringServer.PortGet`).
It behaves as a Python list; a method that takes such a list also takes any
sequence of the objects. An entry whose object was released raises
ReferenceError when used.";
%rename(NAME) std::vector< loadspring::python::ObjectHandle< TYPE > >::vector;
%template(NAME) std::vector< loadspring::python::ObjectHandle< TYPE > >;

%typemap(out, fragment="LsObjectHandleTraits") std::vector< TYPE * > {
  $result = loadspring::python::LsObjectListFrom< TYPE >($1, $descriptor(std::vector< loadspring::python::ObjectHandle< TYPE > > *));
}
%typemap(out, fragment="LsObjectHandleTraits") const std::vector< TYPE * > & {
  $result = loadspring::python::LsObjectListFrom< TYPE >(*$1, $descriptor(std::vector< loadspring::python::ObjectHandle< TYPE > > *));
}
%typemap(in, fragment="LsObjectHandleTraits") const std::vector< TYPE * > & (std::vector< TYPE * > temp) {
  if (!loadspring::python::LsObjectListAs< TYPE >($input, temp, "$symname", $argnum,
                                                  "std::vector< " #TYPE " * > const &")) SWIG_fail;
  $1 = &temp;
}
%typemap(in, fragment="LsObjectHandleTraits") std::vector< TYPE * > {
  if (!loadspring::python::LsObjectListAs< TYPE >($input, $1, "$symname", $argnum,
                                                  "std::vector< " #TYPE " * >")) SWIG_fail;
}
%typemap(typecheck, precedence=SWIG_TYPECHECK_POINTER, fragment="LsObjectHandleTraits")
    const std::vector< TYPE * > &, std::vector< TYPE * > {
  $1 = SWIG_IsOK(swig::asptr($input, (std::vector< loadspring::python::ObjectHandle< TYPE > > **)0)) ? 1 : 0;
}
%enddef
